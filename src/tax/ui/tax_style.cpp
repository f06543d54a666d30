/*
 * Builds the widgets that the tax pages have in common, each owned by the parent it is given. The
 * pieces nest: addReadPages puts the loading bar and the error panel into a stack, and the panel
 * takes its red text from errorLabel. Callers keep the returned labels and buttons to set texts or
 * connect clicks.
 */
#include "tax/ui/tax_style.h"

#include "core/l10n/s.h"
#include "core/ui/endless_bar.h"
#include "core/ui/theme_roles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::tax::tax_style {

namespace {

// A label on a pill of its colour, rounded at half its height whatever its size (a style
// sheet's radius larger than half the height is dropped and leaves the box square).
class PillLabel final : public QLabel
{
public:
    PillLabel(const QString& text, QColor tint, QWidget* parent)
        : QLabel(text, parent)
        , m_tint(tint)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_tint);
        // Half a pixel in on each side keeps the smoothed edge inside the widget: a 60 by 24 label
        // gives a 59 by 23 box with a radius of 11.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = box.height() / 2;
        painter.drawRoundedRect(box, radius, radius);
        // The painter must end before QLabel paints, because a widget takes one active painter at
        // a time. The text then lands on top of the pill.
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_tint;
};

} // namespace

QLabel* badge(const QString& text, QColor color, QWidget* parent)
{
    QColor tint = color;
    // 28 of 255 is about 11 percent opacity, a pale wash of the colour; the text below uses the
    // untouched opaque one.
    tint.setAlpha(28);
    auto* label = new PillLabel(text, tint, parent);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; padding: 2px 10px; font-weight: 600; }")
                             .arg(color.name()));
    label->setAlignment(Qt::AlignCenter);
    // Maximum stops a layout with spare room from stretching the pill beyond its text and padding.
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return label;
}

QLabel* errorLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kDanger.name()));
    return label;
}

ErrorPanel errorPanel(const QString& textName, const QString& retryName, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* column = new QVBoxLayout(panel);
    column->addStretch();
    QLabel* text = errorLabel(panel);
    text->setObjectName(textName);
    column->addWidget(text);
    auto* retry = new QPushButton(S::of(panel).retry(), panel);
    retry->setObjectName(retryName);
    retry->setCursor(Qt::PointingHandCursor);
    retry->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                       " padding: 7px 18px; font-weight: 600; }")
            .arg(ui::role::kPrimary.name()));
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
    return ErrorPanel { panel, text, retry };
}

QLabel* addReadPages(QStackedWidget* stack, const QString& textName, const QString& retryName, QObject* context,
                     std::function<void()> retry)
{
    // The order fixes the indexes: on an empty stack, loading is page 0 and the failure page 1, so
    // the caller's own content starts at 2. The first page added also becomes the current one.
    stack->addWidget(progressIndicator(stack));
    const ErrorPanel failed = errorPanel(textName, retryName, stack);
    stack->addWidget(failed.panel);
    QObject::connect(failed.retry, &QPushButton::clicked, context, std::move(retry));
    return failed.text;
}

QWidget* progressIndicator(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    auto* bar = ui::endlessBar(box, QStringLiteral("loadingIndicator"));
    bar->setFixedSize(120, 6);
    layout->addStretch();
    layout->addWidget(bar);
    layout->addStretch();
    return box;
}

int sideMargin(int windowWidth)
{
    // The limit itself counts as wide: 599 gives 16, 600 gives 50.
    return windowWidth < 600 ? 16 : 50;
}

} // namespace orvella::tax::tax_style
