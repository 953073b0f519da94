// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/effect_sink.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <array>
#include <cassert>

namespace tolmira::app {

namespace {

QtMessageHandler passedOn = nullptr;

// Qt Multimedia tells of a missing sound server or audio device in plain warnings, and of
// its workings in its own categories. Sound without a device is meant to be silence, so
// these go unsaid; every other message goes on as before.
void quietAudioMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const bool audio =
        type != QtCriticalMsg && type != QtFatalMsg &&
        ((context.category && qstrncmp(context.category, "qt.multimedia", 13) == 0) ||
         text.startsWith(QLatin1String("PulseAudioService:")) ||
         text == QLatin1String("No audio device detected"));
    if (!audio)
        passedOn(type, context, text);
}

void quietAudioMessagesOnce() {
    static const bool installed = [] {
        passedOn = qInstallMessageHandler(quietAudioMessages);
        assert(passedOn);
        return true;
    }();
    (void)installed;
}

class EffectSink final : public SoundSink {
public:
    EffectSink() {
        QObject::connect(&devices_, &QMediaDevices::audioOutputsChanged, &devices_,
                         [this] { followOutput(); });
        followOutput();
    }

    void play(Sound sound) override {
        if (const auto& effect = effects_[std::size_t(sound)])
            effect->play();
    }

private:
    // The effects play on the default output. Without one there are none: Qt would only
    // warn at every sound.
    void followOutput() {
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        for (std::size_t i = 0; i < effects_.size(); ++i) {
            std::unique_ptr<QSoundEffect>& effect = effects_[i];
            if (output.isNull()) {
                effect.reset();
            } else if (effect) {
                effect->setAudioDevice(output);
            } else {
                effect = std::make_unique<QSoundEffect>(output);
                effect->setSource(QUrl(QLatin1String("qrc") + soundFile(Sound(i))));
            }
        }
    }

    QMediaDevices devices_;
    std::array<std::unique_ptr<QSoundEffect>, soundCount> effects_;
};

} // namespace

} // namespace tolmira::app

extern "C" Q_DECL_EXPORT tolmira::app::SoundSink* tolmiraEffectSink() {
    // Before the sink's first look for an output, which is what complains.
    tolmira::app::quietAudioMessagesOnce();
    return new tolmira::app::EffectSink;
}
