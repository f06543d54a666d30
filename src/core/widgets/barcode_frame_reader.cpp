/*
 * Decodes frames on one worker thread, through a single waiting slot that submit() overwrites and
 * work() empties. m_mutex guards the slot, the stop flag and the count, and is not held while
 * decoding, so submit() does not wait for a decode.
 */
#include "core/widgets/barcode_frame_reader.h"

#include "core/widgets/barcode_decoder.h"

#include <QMetaObject>

namespace orvella {

// The thread starts at once and uses the other members, so m_worker must stay the last one
// declared.
BarcodeFrameReader::BarcodeFrameReader(QObject* parent)
    : QObject(parent)
    , m_worker([this] { work(); })
{
}

BarcodeFrameReader::~BarcodeFrameReader()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Drops the waiting frame, so that join() waits for one decode at most.
        m_waiting.reset();
    }
    m_wake.notify_all();
    m_worker.join();
}

void BarcodeFrameReader::submit(const QImage& frame)
{
    if (frame.isNull())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_waiting = frame;
    }
    m_wake.notify_one();
}

int BarcodeFrameReader::framesRead() const
{
    std::lock_guard lock(m_mutex);
    return m_framesRead;
}

void BarcodeFrameReader::work()
{
    while (true) {
        QImage frame;
        {
            std::unique_lock lock(m_mutex);
            // The condition covers wake-ups without cause and a frame submitted before the wait
            // began.
            m_wake.wait(lock, [this] { return m_stopping || m_waiting.has_value(); });
            if (m_stopping)
                return;
            frame = std::move(*m_waiting);
            // A moved-from optional still has a value; without the reset the loop would run again
            // on the emptied image.
            m_waiting.reset();
        }
        const std::optional<QString> code = barcode_decoder::firstCode(frame);
        {
            std::lock_guard lock(m_mutex);
            ++m_framesRead;
        }
        // Queued to the reader's own thread; dropped if the reader is gone by then (the
        // destructor waits for this loop before the object goes).
        if (code)
            QMetaObject::invokeMethod(this, [this, text = *code] { Q_EMIT codeFound(text); }, Qt::QueuedConnection);
    }
}

} // namespace orvella
