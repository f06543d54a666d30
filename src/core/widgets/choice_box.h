#pragma once

#include <QComboBox>
#include <QList>

namespace orvella {

// Puts items in box, each shown by its name with its id as the item's data, and chooses the
// last item chosen(item) accepts; none is chosen when it accepts none. Items are records with
// a name and an id.
template <typename Item, typename Chosen> void showChoices(QComboBox* box, const QList<Item>& items, Chosen chosen)
{
    box->clear();
    for (const Item& item : items)
        box->addItem(item.name, item.id);
    box->setCurrentIndex(-1);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (chosen(items.at(i)))
            box->setCurrentIndex(int(i));
    }
}

} // namespace orvella
