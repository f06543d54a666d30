/*
 * Fills a combo box with period entries whose key travels as item data, so callers deal in keys
 * and not in indexes. Qt sends activated when the user picks an entry but not on setCurrentIndex,
 * so turning activated into chosen keeps selections made from code silent.
 */
#include "home/ui/period_dropdown.h"

#include "home/ui/home_glyphs.h"
#include "home/ui/home_style.h"

namespace orvella::home {

PeriodDropdown::PeriodDropdown(const QList<PeriodOption>& options, const QString& selected, QWidget* parent)
    : QComboBox(parent)
{
    setFixedSize(140, 38);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(14, 14));
    const QIcon calendar = glyphs::icon(glyphs::Glyph::Calendar, style::kSlate);
    for (const PeriodOption& option : options)
        addItem(calendar, option.label, option.key);
    setSelectedKey(selected);
    setStyleSheet(QStringLiteral("QComboBox { background: white; border: 1px solid %1; border-radius: 10px;"
                                 " padding: 0 10px; color: %2; font-size: 12px; font-weight: 600; }"
                                 "QComboBox::drop-down { width: 0; border: none; }"
                                 "QComboBox::down-arrow { image: none; width: 0; }")
                      .arg(style::kBorder.name(), style::kInk.name()));
    connect(this, &QComboBox::activated, this, [this](int index) { emit chosen(itemData(index).toString()); });
}

QString PeriodDropdown::selectedKey() const
{
    return currentData().toString();
}

void PeriodDropdown::setSelectedKey(const QString& key)
{
    // An unknown key gives -1 and the selection stays; handing -1 on would clear it.
    const int index = findData(key);
    if (index >= 0)
        setCurrentIndex(index);
}

void PeriodDropdown::choose(const QString& key)
{
    const int index = findData(key);
    if (index < 0)
        return;
    setCurrentIndex(index);
    // Sent by hand because setCurrentIndex does not send it; the constructor's connection then
    // reports chosen, even when key was already selected.
    emit activated(index);
}

} // namespace orvella::home
