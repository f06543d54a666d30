#pragma once

#include "core/runtime/core_fwd.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <QCoroTask>

#include <optional>

class QNetworkReply;

namespace orvella::invoices {

// The preview picture of a template: fetched from its address, scaled to fit and centred, and
// zoomed (wheel, 0.5 to 4 times) and panned (drag) by the user. While it loads it shows a
// progress bar ("Loading preview..."); a picture that cannot be had shows "Preview not
// available for <name>". Only http and https addresses are fetched, and the session's token
// goes with the request only when the address is the configured server's.
class InvoicePreviewBox final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InvoicePreviewBox)
public:
    enum class State { Empty, Loading, Shown, Failed };
    Q_ENUM(State)

    static constexpr double kMinZoom = 0.5;
    static constexpr double kMaxZoom = 4.0;

    InvoicePreviewBox(ClientSession* session, QWidget* parent = nullptr);
    ~InvoicePreviewBox() override;

    // Loads the picture at url for the template called name (a new address replaces the one
    // loading).
    void load(const QString& url, const QString& name);

    State state() const { return m_state; }
    QString message() const { return m_message; }
    double zoom() const { return m_zoom; }
    QPointF pan() const { return m_pan; }
    const QImage& image() const { return m_image; }

Q_SIGNALS:
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QCoro::Task<void> startWithToken(QUrl url, quint64 generation);
    void fetch(const QUrl& url, const QByteArray& authorization, quint64 generation);
    void setState(State state, const QString& message = {});
    void fail();
    QRectF imageRect() const;

    ClientSession* m_session;
    QPointer<QNetworkReply> m_reply;
    quint64 m_generation = 0;
    State m_state = State::Empty;
    QString m_name;
    QString m_message;
    QImage m_image;
    qint64 m_received = 0;
    qint64 m_total = -1;
    double m_zoom = 1.0;
    QPointF m_pan;
    std::optional<QPointF> m_dragFrom;
};

} // namespace orvella::invoices
