/*
 * Turns a push button into its own progress sign while a save runs. setBusy switches both ways:
 * going busy disables the button, swaps in the saving text and starts a timer whose ticks turn and
 * redraw the ring; going idle stops the timer and puts back the text and icon kept from
 * construction.
 */
#include "parties/ui/party_save_button.h"

#include "parties/ui/party_style.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace orvella::parties {

PartySaveButton::PartySaveButton(const QString& text, const QIcon& icon, QWidget* parent)
    : QPushButton(icon, text, parent)
    , m_text(text)
    , m_icon(icon)
    , m_timer(new QTimer(this))
{
    party_style::stylePrimary(this);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        drawSpinner();
    });
}

void PartySaveButton::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    setEnabled(!busy);
    if (busy) {
        setText(QString::fromLatin1(kSavingText));
        drawSpinner();
        m_timer->start();
    } else {
        m_timer->stop();
        setText(m_text);
        setIcon(m_icon);
    }
}

void PartySaveButton::drawSpinner()
{
    const qreal ratio = 2.0;
    QPixmap ring(QSize(16, 16) * ratio);
    ring.setDevicePixelRatio(ratio);
    ring.fill(Qt::transparent);
    QPainter p(&ring);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, and the minus makes the ring turn clockwise: 30
    // degrees every 80 ms, so a full turn takes 960 ms.
    p.drawArc(QRectF(2, 2, 12, 12), -m_angle * 16, 270 * 16);
    p.end();
    setIcon(QIcon(ring));
}

} // namespace orvella::parties
