#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/async_value.h"
#include "core/state/watch_handle.h"
#include "tax/logic/vat_model.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedWidget;

namespace orvella::tax {

class FlowLayout;
class TaxFormFrame;

// The tax group form: adds a group (no record) or edits the given one. Members are picked
// from the single taxes of singleTaxProvider in the sheet getTaxesModalSheet; while any are
// picked, "Total: x%" shows the sum of their rates (never sent). When editing, the members
// that are still single taxes are picked once the list arrives. Save asks "vats.create" or
// "vats.update", checks the name, wants at least one member ("Please select taxes"), then
// sends name, member ids and (when editing) status. The page closes after a successful save
// and stays open with its input otherwise; Save is disabled while a request runs.
//
// Object names: "groupNameField", "totalBadge", "membersBox", "membersError",
// "noSubTaxLabel", "memberChip" (each with "removeChip"), and those of TaxFormFrame.
class AddGroupTax final : public ContextScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddGroupTax)
public:
    explicit AddGroupTax(AppContext& context, std::optional<VatModel> taxModel = std::nullopt,
                         QWidget* parent = nullptr);
    ~AddGroupTax() override;

    const std::optional<VatModel>& taxModel() const { return m_taxModel; }
    bool isEditing() const { return m_taxModel.has_value(); }
    const QList<VatModel>& selectedTaxes() const { return m_selectedTaxes; }
    bool isSaving() const;

    QCoro::Task<void> save();
    // What a tap on the members box does.
    QCoro::Task<void> pickMembers();

    static constexpr int kMaxCardWidth = 600;

private:
    void showMembersState(const state::AsyncValue<QList<VatModel>>& singles);
    void showSelection();
    void removeMember(int index);

    std::optional<VatModel> m_taxModel;
    QList<VatModel> m_selectedTaxes;
    state::WatchHandle m_singleWatch;
    bool m_preselected = false;
    TaxFormFrame* m_frame;
    PosModernTextField* m_name;
    QLabel* m_total;
    QStackedWidget* m_members;
    QLabel* m_membersError;
    QLabel* m_noneLabel;
    QWidget* m_chips;
    FlowLayout* m_chipFlow;
};

} // namespace orvella::tax
