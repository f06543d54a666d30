/*
 * Builds a centred column of picture, message and button, and fills its own background. The panel
 * decides nothing about the connection: a click only leaves as tryAgainRequested, and the owner
 * does the checking and hiding.
 */
#include "core/shell/offline_panel.h"

#include "core/shell/shell_glyphs.h"
#include "core/ui/app_theme.h"
#include "core/ui/layout_kit.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella {

OfflinePanel::OfflinePanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("offlinePanel"));
    const ui::Theme theme = ui::lightTheme();
    // Kept as a member because the theme is local to the constructor and paintEvent() needs the
    // colour later.
    m_background = theme.pageBackground;

    auto* layout = ui::column(this, {20, 20, 20, 20}, 0);
    // This stretch and the equal one at the end share the spare height, which keeps the column
    // vertically centred.
    layout->addStretch(1);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("offlineIcon"));
    picture->setFixedSize(100, 100);
    picture->setPixmap(shell_glyphs::icon(shell_glyphs::Glyph::WifiOff, QColor(0xFF243642)).pixmap(QSize(100, 100)));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(20);

    auto* message = new QLabel(QStringLiteral("No Internet Connection"), this);
    message->setObjectName(QStringLiteral("offlineMessage"));
    message->setAlignment(Qt::AlignCenter);
    QFont font = theme.font;
    font.setPixelSize(24);
    message->setFont(font);
    QPalette palette = message->palette();
    palette.setColor(QPalette::WindowText, theme.onSurface);
    message->setPalette(palette);
    message->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme.onSurface.name()));
    layout->addWidget(message, 0, Qt::AlignHCenter);
    layout->addSpacing(20);

    m_tryAgain = new QPushButton(QStringLiteral("Try Again"), this);
    m_tryAgain->setObjectName(QStringLiteral("tryAgainButton"));
    m_tryAgain->setCursor(Qt::PointingHandCursor);
    // The equal minimum and maximum fix the height at 40, and the radius of 20 is half of that,
    // which makes the ends round.
    m_tryAgain->setStyleSheet(
        QStringLiteral("QPushButton { background: #F7F9FB; color: %1; border: none; border-radius: 20px;"
                       " min-height: 40px; max-height: 40px; padding: 0 24px; font-size: 14px; font-weight: 500; }"
                       "QPushButton:hover { background: #EEF3F7; }"
                       "QPushButton:pressed { background: #E2EAF0; }")
            .arg(theme.primary.name()));
    auto* raise = new QGraphicsDropShadowEffect(m_tryAgain);
    raise->setBlurRadius(6);
    raise->setOffset(0, 1);
    raise->setColor(QColor(0, 0, 0, 60));
    // The button takes ownership of the effect and holds one at a time, so setting another deletes
    // this one.
    m_tryAgain->setGraphicsEffect(raise);
    layout->addWidget(m_tryAgain, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    connect(m_tryAgain, &QPushButton::clicked, this, &OfflinePanel::tryAgainRequested);
}

void OfflinePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A plain QWidget subclass paints no background of its own, so without this the covered page
    // would show between the items.
    painter.fillRect(rect(), m_background);
}

} // namespace orvella
