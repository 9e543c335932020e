#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>

#include "shell/gui/SystemBeeper.h"
#include "shell/gui/ToneSynthesis.h"

namespace redere6 {

namespace {

constexpr int kFeedMilliseconds = 10;

// Lives on the audio thread: turns tones into samples and keeps the output fed. The output is
// open only while a tune plays, so that ending the program finds nothing to drain.
class ToneOutput final : public QObject {
public:
    explicit ToneOutput(std::shared_ptr<std::atomic<bool>> audible) : audible_(std::move(audible)) {}
    // A tune still playing is cut off, not drained: exiting does not wait for it.
    ~ToneOutput() override {
        if (sink_) sink_->reset();
    }

    void Open() {
        device_ = QMediaDevices::defaultAudioOutput();
        if (device_.isNull()) return;
        format_.setSampleRate(44100);
        format_.setChannelCount(1);
        format_.setSampleFormat(QAudioFormat::Int16);
        if (!device_.isFormatSupported(format_)) format_ = device_.preferredFormat();
        if (format_.sampleFormat() != QAudioFormat::Int16 && format_.sampleFormat() != QAudioFormat::Float) return;
        feed_ = new QTimer(this);
        QObject::connect(feed_, &QTimer::timeout, this, [this] { Feed(); });
        *audible_ = true;
    }

    void Play(int frequency, int milliseconds) {
        if (!*audible_) return;
        for (float sample : ToneSamples(frequency, milliseconds, format_.sampleRate()))
            for (int channel = 0; channel < format_.channelCount(); ++channel) Append(sample);
        Play();
    }

private:
    void Play() {
        if (!sink_) StartSink();
        Feed();
        feed_->start(kFeedMilliseconds);
    }

    void StartSink() {
        sink_ = new QAudioSink(device_, format_, this);
        sink_->setBufferSize(format_.bytesForDuration(200'000));
        QObject::connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) { OnSinkState(state); });
        out_ = sink_->start();
    }

    void OnSinkState(QAudio::State state) {
        const QAudio::Error error = sink_->error();
        // An output that fails to open or breaks down plays nothing more.
        if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError) {
            *audible_ = false;
            pending_.clear();
        }
        // Played out, or stopped by the system: closed until the next tune, or opened again for
        // the rest of this one.
        if (state == QAudio::IdleState && pending_.isEmpty()) StopSink();
        if (state != QAudio::StoppedState) return;
        StopSink();
        if (!pending_.isEmpty()) Play();
    }

    void StopSink() {
        feed_->stop();
        sink_->disconnect(this);
        sink_->reset();
        sink_->deleteLater();
        sink_ = nullptr;
        out_ = nullptr;
    }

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

    QAudioDevice device_;
    std::shared_ptr<std::atomic<bool>> audible_;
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
        output_ = new ToneOutput(audible_);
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

    bool Audible() const override { return *audible_; }

    void Beep(int frequency, int milliseconds) override {
        QMetaObject::invokeMethod(
            output_, [output = output_, frequency, milliseconds] { output->Play(frequency, milliseconds); },
            Qt::QueuedConnection);
    }

private:
    // False until the output has opened, and again once it fails.
    std::shared_ptr<std::atomic<bool>> audible_ = std::make_shared<std::atomic<bool>>(false);
    QThread thread_;
    ToneOutput* output_;
};

}  // namespace

std::unique_ptr<Beeper> MakeSystemBeeper() { return std::make_unique<ToneBeeper>(); }

}  // namespace redere6
