/*
 * Builds one framed chip per text and lays the chips out in wrapping rows, so the height depends
 * on the width. setChips replaces all chips and places them at the present width; a resize places
 * them again, while heightForWidth and sizeHint run the same placing with apply false, which only
 * measures. A click on a close mark just reports the chip's index: the chip stays until setChips
 * is called again.
 */
#include "catalogue/ui/widgets/chip_wrap.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/row_wrap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

namespace orvella::catalogue {

namespace {
constexpr int kGap = 8;
}

ChipWrap::ChipWrap(const QString& icon, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
{
    setObjectName(QStringLiteral("chipWrap"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChipWrap::setChips(const QStringList& texts)
{
    qDeleteAll(m_chips);
    m_chips.clear();
    m_texts = texts;
    for (int i = 0; i < texts.size(); ++i) {
        auto* chip = new QFrame(this);
        chip->setObjectName(QStringLiteral("chip"));
        chip->setProperty("chipText", texts.at(i));
        chip->setStyleSheet(QStringLiteral("#chip { background:#E6F1F6; border-radius:14px; }"));
        auto* row = ui::row(chip, {10, 4, 4, 4}, 6);
        row->addWidget(new QLabel(m_icon + QStringLiteral("  ") + texts.at(i), chip));
        auto* close = new QToolButton(chip);
        close->setObjectName(QStringLiteral("chipClose"));
        close->setText(QStringLiteral("×"));
        close->setAutoRaise(true);
        row->addWidget(close);
        connect(close, &QToolButton::clicked, this, [this, i] { emit removeRequested(i); });
        // Children added to a parent that is already visible stay hidden until shown.
        chip->show();
        m_chips.append(chip);
    }
    // Placed directly, as new chips alone cause no resize event when the width stays the same.
    place(width(), true);
    updateGeometry();
}

int ChipWrap::heightForWidth(int width) const
{
    return place(width, false);
}

QSize ChipWrap::sizeHint() const
{
    return { 300, place(300, false) };
}

void ChipWrap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place(event->size().width(), true);
}

int ChipWrap::place(int width, bool apply) const
{
    return placeInWrappingRows(m_chips, width, kGap, apply);
}

} // namespace orvella::catalogue
