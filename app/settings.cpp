// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings.h"

#include "view/log_category.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tolmira::app {

namespace {

const QString hintKey = QStringLiteral("hint");
const QString turnKey = QStringLiteral("turnForSecondSide");
const QString onlyMoveKey = QStringLiteral("onlyMoveByItself");
const QString evaluationsKey = QStringLiteral("moveEvaluations");
const QString lastMoveKey = QStringLiteral("showLastMove");
const QString soundKey = QStringLiteral("sound");
const QString folderKey = QStringLiteral("lastFolder");
const QString levelKey = QStringLiteral("level");
const QString rulesKey = QStringLiteral("rules");
// The TimeControl tag's text, or "-" for no clock.
const QString clockKey = QStringLiteral("clock");
const QString russianRules = QStringLiteral("russian");
const QString ownRules = QStringLiteral("tolmira");
const QString languageKey = QStringLiteral("language");

void warnIgnored(const QString& fileName, const char* why) {
    qCWarning(lcTolmira).noquote()
        << QStringLiteral("Settings file %1 %2: it is ignored and left as it "
                          "is; the defaults are used")
               .arg(fileName, QLatin1String(why));
}

} // namespace

QString Settings::defaultFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tolmira/tolmira.conf");
}

Settings::Settings() : Settings(defaultFileName()) {}

Settings::Settings(const QString& fileName) {
    const QFileInfo info(fileName);
    // Reading a pipe or a device would hang or never end; a folder cannot be read at all.
    if (info.exists() && !info.isFile()) {
        warnIgnored(fileName, "is not a regular file");
        return;
    }
    auto store = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
    // The file is read on the first question asked, and only then is its status known.
    store->allKeys();
    if (store->status() != QSettings::NoError) {
        warnIgnored(fileName,
                    store->status() == QSettings::AccessError ? "cannot be read" : "is damaged");
        return;
    }
    store_ = std::move(store);
}

Settings::~Settings() = default;

QVariant Settings::value(const QString& key) const {
    return store_ ? store_->value(key) : memory_.value(key);
}

void Settings::setValue(const QString& key, const QVariant& value) {
    if (!store_) {
        memory_.insert(key, value);
        return;
    }
    store_->setValue(key, value);
    // Written at once: the program may be ended without a chance to write it later.
    store_->sync();
    if (store_->status() != QSettings::NoError)
        qCWarning(lcTolmira).noquote()
            << QStringLiteral("Settings file %1 could not be written").arg(store_->fileName());
}

bool Settings::hintBox() const {
    // The INI file keeps a bool as text; anything but these two words is not one.
    return value(hintKey).toString() == QLatin1String("true");
}

void Settings::setHintBox(bool ticked) {
    setValue(hintKey, ticked);
}

bool Settings::turnForSecondSide() const {
    return value(turnKey).toString() == QLatin1String("true");
}

void Settings::setTurnForSecondSide(bool on) {
    setValue(turnKey, on);
}

bool Settings::onlyMoveByItself() const {
    return value(onlyMoveKey).toString() != QLatin1String("false");
}

void Settings::setOnlyMoveByItself(bool on) {
    setValue(onlyMoveKey, on);
}

bool Settings::moveEvaluations() const {
    return value(evaluationsKey).toString() == QLatin1String("true");
}

void Settings::setMoveEvaluations(bool on) {
    setValue(evaluationsKey, on);
}

bool Settings::showLastMove() const {
    return value(lastMoveKey).toString() == QLatin1String("true");
}

void Settings::setShowLastMove(bool on) {
    setValue(lastMoveKey, on);
}

bool Settings::sound() const {
    return value(soundKey).toString() == QLatin1String("true");
}

void Settings::setSound(bool on) {
    setValue(soundKey, on);
}

QString Settings::lastFolder() const {
    const QString folder = value(folderKey).toString();
    return !folder.isEmpty() && QFileInfo(folder).isAbsolute() && QFileInfo(folder).isDir()
               ? folder
               : QString();
}

void Settings::setLastFolder(const QString& folder) {
    setValue(folderKey, QDir::cleanPath(folder));
}

int Settings::level(int low, int high, int fallback) const {
    const QVariant raw = value(levelKey);
    if (!raw.isValid())
        return fallback;
    bool ok = false;
    const int stored = raw.toString().toInt(&ok);
    if (ok && stored >= low && stored <= high)
        return stored;
    qCWarning(lcTolmira).noquote()
        << QStringLiteral("Settings: level \"%1\" is not one from %2 to %3; %4 is used")
               .arg(raw.toString())
               .arg(low)
               .arg(high)
               .arg(fallback);
    return fallback;
}

void Settings::setLevel(int level) {
    setValue(levelKey, level);
}

board::RuleSet Settings::rules() const {
    const QVariant raw = value(rulesKey);
    if (!raw.isValid() || raw.toString() == ownRules)
        return board::RuleSet::Tolmira;
    if (raw.toString() == russianRules)
        return board::RuleSet::Russian;
    qCWarning(lcTolmira).noquote()
        << QStringLiteral("Settings: rules \"%1\" are neither %2 nor %3; %2 are used")
               .arg(raw.toString(), ownRules, russianRules);
    return board::RuleSet::Tolmira;
}

void Settings::setRules(board::RuleSet rules) {
    setValue(rulesKey, rules == board::RuleSet::Russian ? russianRules : ownRules);
}

std::optional<TimeControl> Settings::timeControl() const {
    const QVariant raw = value(clockKey);
    if (!raw.isValid() || raw.toString() == QStringLiteral("-"))
        return std::nullopt;
    const std::optional<TimeControl> control = timeControlOfTag(raw.toString().toStdString());
    if (!control)
        qCWarning(lcTolmira).noquote()
            << QStringLiteral("Settings: clock \"%1\" is no time control; no clock is used")
                   .arg(raw.toString());
    return control;
}

void Settings::setTimeControl(const std::optional<TimeControl>& control) {
    setValue(clockKey,
             control ? QString::fromStdString(timeControlTag(*control)) : QStringLiteral("-"));
}

QString Settings::language(const QStringList& known, const QString& fallback) const {
    const QString stored = value(languageKey).toString();
    return known.contains(stored) ? stored : fallback;
}

void Settings::setLanguage(const QString& code) {
    setValue(languageKey, code);
}

} // namespace tolmira::app
