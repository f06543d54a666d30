#pragma once

#include "catalogue/logic/variation_data.h"

#include <QCoroTask>
#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::catalogue {

class CatalogueFormFrame;
class ChipWrap;

// The variation form: the name ("formNameField", message "formNameError"), the values as
// chips ("chipWrap") with the entry field ("variationValueField", Enter or
// "variationValueAddButton" adds), the line "variationValuesError" while there are no values
// and the entry is empty, the refusal of a value holding a comma ("variationValueError"), the
// status ("formStatusCombo") and Reset and Save. Save is disabled while a request runs.
class VariationFormScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VariationFormScreen)
public:
    VariationFormScreen(
        state::ProviderContainer& container, std::optional<VariationData> record, QWidget* parent = nullptr);

    const QStringList& values() const { return m_values; }
    QCoro::Task<void> submit();

    // The refusal of a value that would split on the server, or empty when it may be added.
    static QString valueRefusal(const QString& value);

private:
    void addValue();
    void removeValue(int index);
    void resetForm();
    void rebuild();

    state::ProviderContainer& m_container;
    std::optional<VariationData> m_record;
    QStringList m_values;

    CatalogueFormFrame* m_frame = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_nameError = nullptr;
    ChipWrap* m_chips = nullptr;
    QLineEdit* m_entry = nullptr;
    QPushButton* m_addValue = nullptr;
    QLabel* m_valueError = nullptr;
    QLabel* m_valuesError = nullptr;
    QComboBox* m_status = nullptr;
};

} // namespace orvella::catalogue
