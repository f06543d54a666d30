/*
 * Counts the start and stop calls and delivers a test's frames only from a start() with available
 * set until the next stop() or fail().
 */
#include "core/platform/fakes/fake_camera_frames.h"

namespace orvella::fakes {

void FakeCameraFrames::start()
{
    ++startCount;
    m_active = available;
}

void FakeCameraFrames::stop()
{
    ++stopCount;
    m_active = false;
}

bool FakeCameraFrames::feed(const QImage& frame)
{
    if (!m_active)
        return false;
    Q_EMIT frameReady(frame);
    return true;
}

void FakeCameraFrames::fail(const QString& message)
{
    m_active = false;
    Q_EMIT failed(message);
}

} // namespace orvella::fakes
