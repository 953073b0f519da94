// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sound_module.h"

#include "app/effect_sink.h"
#include "view/log_category.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace tolmira::app {

std::unique_ptr<SoundSink> loadEffectSink(const QString& fileName, QString* error) {
    // The module stays loaded for the rest of the run: its sink may be made again.
    QLibrary module(fileName);
    const auto entry = reinterpret_cast<EffectSinkEntry>(module.resolve(effectSinkEntry));
    if (!entry) {
        if (error)
            *error = module.errorString();
        return nullptr;
    }
    return std::unique_ptr<SoundSink>(entry());
}

std::unique_ptr<SoundSink> makeEffectSink() {
    // A module missing at the first sound stays missing for the run.
    static bool missing = false;
    if (missing)
        return nullptr;
    const QString folder = QCoreApplication::applicationDirPath();
    const QString name = QStringLiteral(TOLMIRA_SOUND_MODULE);
    QString error;
    // Both program folders, bin and games, lie one level below the prefix.
    for (const QString& file : {folder + QLatin1Char('/') + name,
                                folder + QStringLiteral("/../" TOLMIRA_MODULE_DIR "/") + name}) {
        if (!QFileInfo(file).isFile())
            continue;
        if (std::unique_ptr<SoundSink> sink = loadEffectSink(file, &error))
            return sink;
    }
    missing = true;
    qCWarning(lcTolmira).noquote()
        << QStringLiteral("The sound module %1 was not found or does not load%2: play stays "
                          "silent")
               .arg(name, error.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(error));
    return nullptr;
}

} // namespace tolmira::app
