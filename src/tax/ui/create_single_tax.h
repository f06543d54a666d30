#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "tax/logic/vat_model.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace orvella::tax {

class TaxFormFrame;

// The single tax form: adds a tax (no record) or edits the given one. Save asks "vats.create"
// or "vats.update" first, then checks the name ("Tax name is required") and the rate ("Tax
// rate is required", "Enter a valid number"; NaN and Infinity are refused too), and sends the
// trimmed name and the rate as typed (5 as an integer, 7.5 and 5.0 as reals). The page closes
// after a successful save and stays open with its input after any failure. Save is disabled
// while a request runs.
//
// Object names: "taxNameField", "taxRateField" (PosModernTextField), and those of TaxFormFrame.
class CreateSingleTax final : public ContextScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateSingleTax)
public:
    explicit CreateSingleTax(AppContext& context, std::optional<VatModel> taxModel = std::nullopt,
                             QWidget* parent = nullptr);

    const std::optional<VatModel>& taxModel() const { return m_taxModel; }
    bool isEditing() const { return m_taxModel.has_value(); }
    bool isSaving() const;

    // What Save does; completes when the save has ended.
    QCoro::Task<void> save();

    static constexpr int kMaxCardWidth = 560;

private:
    std::optional<VatModel> m_taxModel;
    TaxFormFrame* m_frame;
    PosModernTextField* m_name;
    PosModernTextField* m_rate;
};

} // namespace orvella::tax
