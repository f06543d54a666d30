/*
 * Lays the welcome texts and the picture in one column and paints the panel behind them. setWide()
 * stores the mode and apply() turns it into fonts, margins, picture height and spacers, while
 * paintEvent() takes its geometry from panelRect(). The outer margin is worked out in both apply()
 * and panelRect(), and the two must agree or the texts shift against the painted panel.
 */
#include "auth/ui/auth_welcome_panel.h"

#include "auth/ui/auth_picture.h"
#include "auth/ui/auth_raised_panel.h"
#include "auth/ui/auth_resources.h"
#include "auth/ui/auth_style.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvella {

namespace {
// Space between the painted panel's edge and its content, added to the outer margin in apply().
constexpr int kInner = 40;

QLabel* text(const QString& content, QWidget* parent)
{
    auto* label = new QLabel(content, parent);
    return label;
}
} // namespace

AuthWelcomePanel::AuthWelcomePanel(const QString& description, QWidget* parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
    , m_topSpace(new QWidget(this))
    , m_bottomSpace(new QWidget(this))
    , m_welcome(text(QStringLiteral("WELCOME"), this))
    , m_to(text(QStringLiteral("TO ORVELLA"), this))
    , m_description(text(QString(), this))
    , m_picture(new AuthPicture(QString::fromLatin1(auth_resources::kBusinessImage), 180, this))
{
    setObjectName(QStringLiteral("authWelcomePanel"));
    m_welcome->setObjectName(QStringLiteral("authWelcomeTitle"));
    m_to->setObjectName(QStringLiteral("authWelcomeSubtitle"));
    m_description->setObjectName(QStringLiteral("authWelcomeDescription"));
    m_description->setWordWrap(true);
    m_description->setTextFormat(Qt::RichText);
    // The label itself holds HTML, so the untouched description is kept in a property for
    // description() to return.
    m_description->setProperty("plainText", description);
    // Rich text is used to set the line height; escaping makes a description such as "A < B & C"
    // appear literally instead of being read as markup.
    m_description->setText(QStringLiteral("<div style=\"line-height:150%;\">") + description.toHtmlEscaped()
                           + QStringLiteral("</div>"));
    m_description->setFont(authFont(14, 400));
    // Alpha in a Qt style sheet runs to 255: 178 is about 70 % and the 204 below is 80 %.
    m_description->setStyleSheet(QStringLiteral("color: rgba(255,255,255,178);"));
    m_to->setStyleSheet(QStringLiteral("color: rgba(255,255,255,204);"));
    m_welcome->setStyleSheet(QStringLiteral("color: white;"));
    m_picture->setObjectName(QStringLiteral("authWelcomePicture"));

    m_column->setSpacing(0);
    m_column->addStretch(1);
    m_column->addWidget(m_topSpace);
    m_column->addWidget(m_welcome);
    m_column->addSpacing(10);
    m_column->addWidget(m_to);
    m_column->addSpacing(30);
    m_column->addWidget(m_description);
    m_column->addSpacing(40);
    m_column->addWidget(m_picture);
    m_column->addWidget(m_bottomSpace);
    m_column->addStretch(1);
    m_topSpace->setFixedHeight(20);
    m_bottomSpace->setFixedHeight(20);
    // m_wide already starts as true, so setWide(true) would return early; apply() is called
    // directly to set the first fonts and margins.
    apply();
}

QString AuthWelcomePanel::description() const
{
    return m_description->property("plainText").toString();
}

void AuthWelcomePanel::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    apply();
}

void AuthWelcomePanel::apply()
{
    const int margin = m_wide ? 16 : 12;
    // Wide gives 16 + 40 = 56 pixels on each side, narrow 12 + 40 = 52.
    m_column->setContentsMargins(margin + kInner, margin + kInner, margin + kInner, margin + kInner);
    m_welcome->setFont(authFont(m_wide ? 36 : 28, 700, 2));
    m_to->setFont(authFont(m_wide ? 18 : 14, 600, 1.5));
    m_picture->setPictureHeight(m_wide ? 180 : 140);
    // A hidden widget takes no room in a layout, so the two 20-pixel spacers count only in narrow
    // mode.
    m_topSpace->setVisible(!m_wide);
    m_bottomSpace->setVisible(!m_wide);
    update();
}

QRectF AuthWelcomePanel::panelRect() const
{
    const qreal margin = m_wide ? 16 : 12;
    return QRectF(rect()).adjusted(margin, margin, -margin, -margin);
}

void AuthWelcomePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = panelRect();
    const QPainterPath shape =
        paintRaisedPanel(p, panel, 20, auth_colors::glowTopLeft, auth_colors::panelDark, 0.5f, 24, QPointF(0, 10));

    p.save();
    // The circles reach past the panel, so they are clipped to its rounded shape; restore() lifts
    // the clip before the border is drawn.
    p.setClipPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(auth_colors::white(0.1));
    p.drawEllipse(QRectF(panel.left() - 50, panel.top() - 50, 250, 250));
    // Written from the far corner: the circle's right edge lies 20 pixels beyond the panel and its
    // bottom edge 80 below it.
    p.drawEllipse(QRectF(panel.right() + 20 - 300, panel.bottom() + 80 - 300, 300, 300));
    p.restore();

    // Drawn last, so the circles do not tint the border.
    p.setPen(QPen(auth_colors::white(0.12), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

} // namespace orvella
