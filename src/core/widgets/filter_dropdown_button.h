#pragma once

#include "core/widgets/widget_texts.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QComboBox;

namespace orvella {

// One entry of a FilterDropdownButton.
struct FilterDropdownItem
{
    QVariant value;
    QString text;
};

// The filter drop-down: fills its width, shows the selected item or the hint ("Select One")
// when nothing is selected, opens a menu at most 250 high with 40-high items. Choosing an item
// reports its value through onChanged / changed(); the button keeps showing the stored
// selection until the caller stores the new value with setSelectedValue().
class FilterDropdownButton final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterDropdownButton)
public:
    // `styleSheet`: the caller's decoration for the closed button (QComboBox rules); empty for
    // the default white box with a 1-pixel 0xFFD8D8D8 border and radius 5.
    FilterDropdownButton(QList<FilterDropdownItem> items, QVariant selectedValue,
                         std::function<void(const QVariant&)> onChanged = {},
                         const QString& styleSheet = {}, int buttonHeight = 40, int iconSize = 24,
                         const QString& hint = widget_texts::message(&S::selectOne, "Select One"),
                         QWidget* parent = nullptr);

    void setSelectedValue(const QVariant& value);
    QVariant selectedValue() const { return _selected; }
    void setItems(QList<FilterDropdownItem> items);
    // What the closed button shows.
    QString shownText() const;
    QComboBox* comboBox() const { return _combo; }

Q_SIGNALS:
    void changed(const QVariant& value);

private:
    void showSelection();

    QList<FilterDropdownItem> _items;
    QVariant _selected;
    std::function<void(const QVariant&)> _onChanged;
    QComboBox* _combo;
};

} // namespace orvella
