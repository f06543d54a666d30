#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace orvella {

// Reads codes from camera frames on a worker thread of its own, so that the window stays
// smooth while a frame is decoded. Only the latest frame matters: a frame that arrives while
// another is being read replaces the one still waiting, and older ones are never read.
class BarcodeFrameReader final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarcodeFrameReader)
public:
    explicit BarcodeFrameReader(QObject* parent = nullptr);
    // Waits for the frame being read, then stops the worker.
    ~BarcodeFrameReader() override;

    // Hands a frame to the worker.
    void submit(const QImage& frame);
    // Frames read so far (for tests and diagnostics).
    int framesRead() const;

Q_SIGNALS:
    // The text of the first code of a frame, on the thread that owns the reader.
    void codeFound(const QString& code);

private:
    void work();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<QImage> m_waiting;
    bool m_stopping = false;
    int m_framesRead = 0;
    std::thread m_worker;
};

} // namespace orvella
