/*
 * Shows one chip per text in rows that wrap at the widget's width. All sizes come from place,
 * which either moves the chips or, with apply false, only measures for heightForWidth and
 * sizeHint. setChips rebuilds every chip, then places them and tells the parent layout that the
 * height may have changed.
 */
#include "catalogue/widgets/chip_wrap.h"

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
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(10, 4, 4, 4);
        row->setSpacing(6);
        row->addWidget(new QLabel(m_icon + QStringLiteral("  ") + texts.at(i), chip));
        auto* close = new QToolButton(chip);
        close->setObjectName(QStringLiteral("chipClose"));
        close->setText(QStringLiteral("×"));
        close->setAutoRaise(true);
        row->addWidget(close);
        // The index is fixed when the chip is built and matches m_texts until the next setChips.
        // The click only emits it and removes nothing.
        connect(close, &QToolButton::clicked, this, [this, i] { emit removeRequested(i); });
        chip->show();
        m_chips.append(chip);
    }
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

// Walks the chips from left to right and returns the height used. Three chips of 100 by 28 in a
// width of 210 land at x 0 and 108, and the third, which would end at 316, starts a new row at y =
// 28 + 8 = 36; the result is 36 + 28 = 64.
int ChipWrap::place(int width, bool apply) const
{
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QWidget* chip : m_chips) {
        const QSize size = chip->sizeHint();
        // The test for x > 0 keeps a chip wider than the whole row from wrapping again and leaving
        // an empty row above it.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        if (apply)
            chip->setGeometry(x, y, qMin(size.width(), qMax(width, 1)), size.height());
        x += size.width() + kGap;
        rowHeight = qMax(rowHeight, size.height());
    }
    return m_chips.isEmpty() ? 0 : y + rowHeight;
}

} // namespace orvella::catalogue
