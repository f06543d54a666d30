#pragma once

#include "core/records/party.h"
#include "core/widgets/customer_picker_sheet.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace orvella::sales {

// The body of the edit-sale screen's "Select Customer" sheet: a search field whose suggestions
// follow the customer search rule, "Walk-in Customer (Clear Selection)", and every party of the
// list (the chosen one ticked). The list is the party list as it was when the sheet opened.
//
// Object names: "customerSearch", "customerSuggestions" with "customerSuggestion_<i>",
// "walkInClear", "customerRow_<i>".
class CustomerPickerBody final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerPickerBody)

public:
    CustomerPickerBody(QList<parties::Party> parties, std::optional<JsonNumber> chosenId, const QString& searchText,
        QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }

signals:
    // A party, or none for the walk-in row.
    void chosen(const std::optional<parties::Party>& party);
    void searchChanged(const QString& text);

private:
    void showSuggestions();

    QList<parties::Party> m_parties;
    std::optional<JsonNumber> m_chosenId;
    QLineEdit* m_search;
    QWidget* m_suggestions;
    QVBoxLayout* m_suggestionRows;
};

// The edit-sale screen's "Select Customer" sheet in the look of the sale screens' sheets.
CustomerPickerSheet::Look customerPickerLook();

} // namespace orvella::sales
