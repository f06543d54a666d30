/*
 * Wraps a QComboBox whose shown item follows _selected and not the user's click. A choice is
 * reported through the callback and then changed(), and the display moves only when the owner
 * calls setSelectedValue(). Both setters end in showSelection(), the one place that sets the
 * combo's index.
 */
#include "core/widgets/filter_dropdown_button.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/widget_colors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

FilterDropdownButton::FilterDropdownButton(QList<FilterDropdownItem> items, QVariant selectedValue,
                                           std::function<void(const QVariant&)> onChanged,
                                           const QString& styleSheet, int buttonHeight,
                                           int iconSize, const QString& hint, QWidget* parent)
    : QWidget(parent), _selected(std::move(selectedValue)), _onChanged(std::move(onChanged)),
      _combo(new QComboBox(this))
{
    setObjectName(QStringLiteral("filterDropdownButton"));
    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(_combo);
    _combo->setObjectName(QStringLiteral("filterDropdownCombo"));
    _combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _combo->setFixedHeight(buttonHeight);
    _combo->setPlaceholderText(hint);
    // Integer division gives 6 rows: as many whole rows of 40 as fit in a height of 250.
    _combo->setMaxVisibleItems(250 / 40);
    _combo->setFont(wc::font(14, 500));
    // A caller's style sheet replaces only the button's own rule; the rules for the arrow and the
    // list are added either way. The last arg() belongs to the second literal alone, so a \"%1\"
    // in the caller's text is left as it is.
    _combo->setStyleSheet(
        (styleSheet.isEmpty()
             ? QStringLiteral("QComboBox { background: white; border: 1px solid %1; border-radius: 5px;"
                              " padding: 0 2px; color: %2; }")
                   .arg(wc::kDropdownBorder.name(), wc::kInk.name())
             : styleSheet)
        + QStringLiteral("QComboBox::drop-down { border: none; width: %1px; }"
                         "QComboBox QAbstractItemView { background: white; border-radius: 8px;"
                         " outline: none; }"
                         "QComboBox QAbstractItemView::item { min-height: 40px; padding: 0 12px; }"
                         "QComboBox QScrollBar:vertical { width: 6px; background: transparent; }"
                         "QComboBox QScrollBar::handle:vertical { background: #9CA3AF;"
                         " border-radius: 3px; }")
              .arg(iconSize + 4));
    _combo->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // activated comes only from the user's choice, not from setCurrentIndex(). With \"a\" selected
    // and \"b\" clicked, the combo goes back to \"a\", the callback gets \"b\", and \"a\" stays
    // shown until the owner sets \"b\".
    connect(_combo, &QComboBox::activated, this, [this](int index) {
        // The value is copied before the callback runs, as the callback may call setItems() and
        // make the index meaningless.
        const QVariant value = _combo->itemData(index);
        // The shown item follows the caller's stored selection, not the click.
        showSelection();
        if (_onChanged)
            _onChanged(value);
        Q_EMIT changed(value);
    });
    // Needs _combo and _selected, as it fills the one and looks up the other.
    setItems(std::move(items));
}

void FilterDropdownButton::setItems(QList<FilterDropdownItem> items)
{
    _items = std::move(items);
    _combo->clear();
    for (const FilterDropdownItem& item : std::as_const(_items))
        _combo->addItem(item.text, item.value);
    // clear() has dropped the current index, so the selection is looked up again among the new
    // items.
    showSelection();
}

void FilterDropdownButton::setSelectedValue(const QVariant& value)
{
    _selected = value;
    showSelection();
}

void FilterDropdownButton::showSelection()
{
    const QSignalBlocker block(_combo);
    // An invalid value, or one that findData() does not find, gives -1, and the combo then shows
    // the hint.
    _combo->setCurrentIndex(_selected.isValid() ? _combo->findData(_selected) : -1);
}

QString FilterDropdownButton::shownText() const
{
    return _combo->currentIndex() < 0 ? _combo->placeholderText() : _combo->currentText();
}

} // namespace orvella
