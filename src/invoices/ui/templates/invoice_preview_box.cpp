/*
 * Fetches a preview picture over the network and lets the user zoom and drag it. load() resets the
 * view and raises m_generation, then fetch() runs, either directly or after startWithToken() has
 * obtained the authorization. Callbacks carry the generation they were started with and drop their
 * result when it is no longer current. Outcomes go through setState(), which repaints and signals,
 * while painting and the mouse handlers share m_zoom and m_pan, with imageRect() turning them into
 * a place on the widget.
 */
#include "invoices/ui/templates/invoice_preview_box.h"

#include "core/net/client_session.h"
#include "core/net/network_manager.h"
#include "core/net/request_timeouts.h"
#include "invoices/logic/invoice_format_rules.h"

#include <QMouseEvent>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QWheelEvent>
#include <QCoroTask>

#include <algorithm>
#include <cmath>

namespace orvella::invoices {

namespace {

// A preview is a picture, not a download: anything larger is refused.
constexpr qint64 kMaxPictureBytes = 20 * 1024 * 1024;

} // namespace

InvoicePreviewBox::InvoicePreviewBox(ClientSession* session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("invoiceFormatPreview"));
    // Equal minimum and maximum pin the height at 380, so only the width follows the layout.
    setMinimumHeight(380);
    setMaximumHeight(380);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::OpenHandCursor);
}

InvoicePreviewBox::~InvoicePreviewBox()
{
    if (m_reply)
        m_reply->abort();
}

void InvoicePreviewBox::load(const QString& url, const QString& name)
{
    // Set before anything can fail, because fail() puts the name into its message.
    m_name = name;
    // From here on, answers belonging to an earlier load() no longer match and are ignored.
    ++m_generation;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    m_image = QImage();
    m_zoom = 1.0;
    m_pan = {};
    m_received = 0;
    // -1 is Qt's value for an unknown size; paintEvent() then draws a fixed share of the bar.
    m_total = -1;
    const QUrl address(url);
    if (!isFetchablePicture(address)) {
        fail();
        return;
    }
    setState(State::Loading, QStringLiteral("Loading preview..."));
    // Other hosts, or a box without a session, take the plain fetch below with an empty
    // authorization.
    if (isConfiguredServer(address) && m_session) {
        startWithToken(address, m_generation);
        return;
    }
    fetch(address, {}, m_generation);
}

QCoro::Task<void> InvoicePreviewBox::startWithToken(QUrl url, quint64 generation)
{
    QPointer<InvoicePreviewBox> self(this);
    ClientSession* session = m_session;
    const QString authorization = co_await session->authorization();
    // While the token was awaited the box may have been destroyed or given another address; in
    // both cases this request must not start.
    if (!self || generation != self->m_generation)
        co_return;
    self->fetch(url, authorization.toUtf8(), generation);
}

void InvoicePreviewBox::fetch(const QUrl& url, const QByteArray& authorization, quint64 generation)
{
    QNetworkRequest request(url);
    // Redirects are not followed: a redirect could carry the token elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(int(requestTimeouts().read.count()));
    // Empty means a request without the header, not one with an empty header.
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    QNetworkReply* reply = threadNetworkManager()->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply, generation](qint64 received, qint64 total) {
        if (generation != m_generation)
            return;
        // total is -1 when the server sends no length, so the received bytes are checked as well.
        // abort() makes the reply finish with an error, and the handler below then ends in fail().
        if (received > kMaxPictureBytes || total > kMaxPictureBytes) {
            reply->abort();
            return;
        }
        m_received = received;
        m_total = total;
        update();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, generation] {
        // Comes before the generation check so that an outdated reply is released too.
        reply->deleteLater();
        if (generation != m_generation)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QImage image;
        // With manual redirects a 302 can finish without a network error, so the status has to be
        // tested too. It leaves the image null and ends as Failed.
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
            image.loadFromData(reply->readAll());
        // Also covers a successful answer whose bytes Qt cannot decode as a picture.
        if (image.isNull()) {
            fail();
            return;
        }
        // Stored before setState(), so that listeners to stateChanged() already find the new
        // image.
        m_image = image;
        setState(State::Shown);
    });
}

void InvoicePreviewBox::setState(State state, const QString& message)
{
    m_state = state;
    m_message = message;
    update();
    Q_EMIT stateChanged();
}

void InvoicePreviewBox::fail()
{
    m_image = QImage();
    setState(State::Failed, QStringLiteral("Preview not available for ") + m_name);
}

// The fitted size is multiplied by the zoom and centred on the widget's middle plus the pan. For
// an 800x400 picture in a 400x380 widget at zoom 1 without pan, the fitted size is 400x200 and the
// top left corner is (0, 90).
QRectF InvoicePreviewBox::imageRect() const
{
    if (m_image.isNull())
        return {};
    const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * m_zoom;
    const QPointF centre = QRectF(rect()).center() + m_pan;
    return QRectF(centre - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

void InvoicePreviewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor frame = palette().color(QPalette::Mid);
    painter.setPen(frame);
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    if (m_state == State::Shown) {
        // A zoomed or dragged picture can reach past the widget's frame; the clip keeps the border
        // visible.
        painter.setClipRect(rect().adjusted(1, 1, -1, -1));
        painter.drawImage(imageRect(), m_image);
        return;
    }
    const QRect inner = rect().adjusted(24, 0, -24, 0);
    painter.setPen(palette().color(QPalette::Text));
    if (m_state == State::Loading) {
        const QRectF bar(inner.left(), height() / 2.0 - 14, inner.width(), 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Midlight));
        painter.drawRoundedRect(bar, 3, 3);
        // 5 MB of 20 MB fills a quarter of the bar. With no known total it stays at 0.3, and the
        // clamp keeps the fill inside the bar.
        const double share = m_total > 0 ? std::clamp(double(m_received) / double(m_total), 0.0, 1.0) : 0.3;
        painter.setBrush(palette().color(QPalette::Highlight));
        painter.drawRoundedRect(QRectF(bar.topLeft(), QSizeF(bar.width() * share, bar.height())), 3, 3);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(inner.left(), height() / 2, inner.width(), 24), Qt::AlignCenter, m_message);
    } else if (m_state == State::Failed) {
        QFont icon = font();
        icon.setPointSizeF(icon.pointSizeF() * 2.4);
        painter.setFont(icon);
        painter.drawText(QRect(inner.left(), height() / 2 - 48, inner.width(), 40), Qt::AlignCenter, QStringLiteral("\u2716"));
        painter.setFont(font());
        painter.drawText(QRect(inner.left(), height() / 2, inner.width(), 40), Qt::AlignCenter | Qt::TextWordWrap, m_message);
    }
}

void InvoicePreviewBox::wheelEvent(QWheelEvent* event)
{
    if (m_state != State::Shown)
        return;
    // Qt reports 120 units for one notch of a usual wheel; finer devices give fractions, which
    // pow() handles smoothly.
    const double steps = event->angleDelta().y() / 120.0;
    const double zoom = std::clamp(m_zoom * std::pow(1.15, steps), kMinZoom, kMaxZoom);
    // Zoom about the pointer: the point under it stays where it is.
    const QPointF centre = QRectF(rect()).center();
    const QPointF pointer = event->position();
    // Example: centre x 200, pan 0, pointer x 300, zoom 1 to 1.15 gives 300 - 100 * 1.15 - 200 =
    // -15. The point that was 100 right of the centre is now 115 right of 185, again at 300. The
    // ratio uses the clamped zoom, so at a limit it is 1 and the pan stays put; m_zoom must change
    // only afterwards.
    m_pan = pointer - (pointer - centre - m_pan) * (zoom / m_zoom) - centre;
    m_zoom = zoom;
    update();
    event->accept();
}

void InvoicePreviewBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_state == State::Shown) {
        m_dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void InvoicePreviewBox::mouseMoveEvent(QMouseEvent* event)
{
    // No drag start means the button was not pressed on a shown picture.
    if (!m_dragFrom)
        return;
    m_pan += event->position() - *m_dragFrom;
    // Moving the start along makes the next event add only its own distance.
    m_dragFrom = event->position();
    update();
}

void InvoicePreviewBox::mouseReleaseEvent(QMouseEvent*)
{
    m_dragFrom.reset();
    setCursor(Qt::OpenHandCursor);
}

// Returns to the fitted, centred view that load() starts with.
void InvoicePreviewBox::mouseDoubleClickEvent(QMouseEvent*)
{
    m_zoom = 1.0;
    m_pan = {};
    update();
}

} // namespace orvella::invoices
