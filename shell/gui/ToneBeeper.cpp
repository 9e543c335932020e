#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "shell/gui/SystemBeeper.h"
#include "shell/gui/ToneSynthesis.h"

namespace redere6 {

namespace {

constexpr int kFeedMilliseconds = 10;

// Lives on the audio thread: turns tones into samples and keeps the output fed.
class ToneOutput final : public QObject {
public:
    void Open() {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return;
        format_.setSampleRate(44100);
        format_.setChannelCount(1);
        format_.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format_)) format_ = device.preferredFormat();
        if (format_.sampleFormat() != QAudioFormat::Int16 && format_.sampleFormat() != QAudioFormat::Float) return;
        sink_ = new QAudioSink(device, format_, this);
        sink_->setBufferSize(format_.bytesForDuration(200'000));
        feed_ = new QTimer(this);
        QObject::connect(feed_, &QTimer::timeout, this, [this] { Feed(); });
    }

    void Play(int frequency, int milliseconds) {
        if (!sink_) return;
        for (float sample : ToneSamples(frequency, milliseconds, format_.sampleRate()))
            for (int channel = 0; channel < format_.channelCount(); ++channel) Append(sample);
        if (!out_ || sink_->state() == QAudio::StoppedState) out_ = sink_->start();
        Feed();
        feed_->start(kFeedMilliseconds);
    }

private:
    void Append(float sample) {
        if (format_.sampleFormat() == QAudioFormat::Float) {
            pending_.append(reinterpret_cast<const char*>(&sample), sizeof sample);
        } else {
            const auto value = static_cast<qint16>(sample * 32767);
            pending_.append(reinterpret_cast<const char*>(&value), sizeof value);
        }
    }

    void Feed() {
        if (!out_) return;
        const qsizetype room = std::min<qsizetype>(sink_->bytesFree(), pending_.size());
        const qsizetype frame = format_.bytesPerFrame();
        const qsizetype written = out_->write(pending_.constData(), room - room % frame);
        if (written > 0) pending_.remove(0, written);
        if (pending_.isEmpty()) feed_->stop();
    }

    QAudioFormat format_;
    QAudioSink* sink_ = nullptr;
    QIODevice* out_ = nullptr;
    QTimer* feed_ = nullptr;
    QByteArray pending_;
};

// Plays on a thread of its own, so that a run on the window's thread does not starve the output.
class ToneBeeper final : public Beeper {
public:
    ToneBeeper() {
        output_ = new ToneOutput;
        output_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, output_, &QObject::deleteLater);
        thread_.start();
        QMetaObject::invokeMethod(
            output_, [output = output_] { output->Open(); }, Qt::QueuedConnection);
    }
    ~ToneBeeper() override {
        thread_.quit();
        thread_.wait();
    }

    void Beep(int frequency, int milliseconds) override {
        QMetaObject::invokeMethod(
            output_, [output = output_, frequency, milliseconds] { output->Play(frequency, milliseconds); },
            Qt::QueuedConnection);
    }

private:
    QThread thread_;
    ToneOutput* output_;
};

}  // namespace

std::unique_ptr<Beeper> MakeSystemBeeper() { return std::make_unique<ToneBeeper>(); }

}  // namespace redere6
