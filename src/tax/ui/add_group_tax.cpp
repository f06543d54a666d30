/*
 * Builds the tax group form and keeps the chips, the total and the request in step with one list,
 * m_selectedTaxes. The constructor creates the widgets first and then watches singleTaxProvider,
 * whose state goes to showMembersState to choose the visible page and, for an edited group, the
 * first selection. Later changes come from pickMembers and removeMember, which change the list and
 * then call showSelection to redraw from it. save() copies the input and passes a request function
 * to form_save::runBusySave.
 */
#include "tax/ui/add_group_tax.h"

#include "core/crud/error_text.h"
#include "core/runtime/app_context.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "tax/logic/tax_providers.h"
#include "tax/logic/tax_rate_text.h"
#include "tax/logic/tax_repo.h"
#include "core/widgets/clickable_frame.h"
#include "tax/ui/flow_layout.h"
#include "tax/ui/tax_form_frame.h"
#include "tax/ui/tax_form_save.h"
#include "tax/ui/tax_form_texts.h"
#include "tax/ui/tax_icons.h"
#include "tax/ui/tax_style.h"
#include "tax/ui/taxes_modal_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace orvella::tax {

AddGroupTax::AddGroupTax(AppContext& context, std::optional<VatModel> taxModel, QWidget* parent)
    : ContextScreen(context, parent)
    , m_taxModel(std::move(taxModel))
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("addGroupTax"));
    auto* layout = ui::column(this, {0, 0, 0, 0});
    const QString heading = (isEditing() ? s.edit() : s.add()) + u' ' + s.taxWithSingleMultipleTaxType();
    m_frame = new TaxFormFrame(isEditing() ? s.editTaxGroup() : s.addTaxGroup(), heading, kMaxCardWidth, this);
    layout->addWidget(m_frame);

    m_name = form_save::makeNameField(QStringLiteral("groupNameField"), this);
    m_frame->fields()->addWidget(m_name);

    auto* membersHeader = new QHBoxLayout;
    auto* membersTitle = new QLabel(s.subTaxes() + QStringLiteral(" *"), this);
    membersTitle->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 600; border: none;").arg(ui::role::kInk.name()));
    m_total = tax_style::badge(QString(), ui::role::kSuccess, this);
    m_total->setObjectName(QStringLiteral("totalBadge"));
    membersHeader->addWidget(membersTitle);
    membersHeader->addStretch();
    membersHeader->addWidget(m_total);
    m_frame->fields()->addLayout(membersHeader);

    m_members = new QStackedWidget(this);
    m_membersError = tax_style::addReadPages(m_members, QStringLiteral("membersError"), QStringLiteral("membersRetry"),
                                             this, [this] { m_container.refresh(singleTaxProvider); });

    auto* box = new ClickableFrame(m_members);
    box->setObjectName(QStringLiteral("membersBox"));
    box->setStyleSheet(
        QStringLiteral("QFrame#membersBox { background: %1; border: 1px dashed %2; border-radius: 12px; }")
            .arg(ui::role::kSurface.name(), ui::role::kMuted.name()));
    auto* boxColumn = ui::column(box, {12, 10, 12, 10});
    m_noneLabel = new QLabel(box);
    m_noneLabel->setObjectName(QStringLiteral("noSubTaxLabel"));
    m_noneLabel->setText(s.noSubTaxSelected());
    m_noneLabel->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(ui::role::kMuted.name()));
    auto* noneRow = new QHBoxLayout;
    auto* addIcon = new QLabel(box);
    addIcon->setObjectName(QStringLiteral("noSubTaxIcon"));
    addIcon->setPixmap(taxIconPixmap(TaxIcon::Add, ui::role::kPrimary, 18));
    addIcon->setStyleSheet(QStringLiteral("border: none;"));
    noneRow->addWidget(addIcon);
    noneRow->addWidget(m_noneLabel, 1);
    boxColumn->addLayout(noneRow);
    m_chips = new QWidget(box);
    m_chipFlow = new FlowLayout(m_chips, 6);
    boxColumn->addWidget(m_chips);
    auto* tapRow = new QHBoxLayout;
    auto* tapText = new QLabel(QString::fromLatin1(form_texts::kTapToSelect), box);
    tapText->setStyleSheet(
        QStringLiteral("color: %1; border: none; font-size: 12px;").arg(ui::role::kMuted.name()));
    auto* arrow = new QLabel(box);
    arrow->setPixmap(taxIconPixmap(TaxIcon::ArrowDown, ui::role::kMuted, 16));
    arrow->setStyleSheet(QStringLiteral("border: none;"));
    tapRow->addStretch();
    tapRow->addWidget(tapText);
    tapRow->addWidget(arrow);
    boxColumn->addLayout(tapRow);
    // Must follow addReadPages above, as showMembersState picks pages by index: 0 without data, 1
    // for an error, 2 for this box.
    m_members->addWidget(box);
    m_frame->fields()->addWidget(m_members);
    connect(box, &ClickableFrame::clicked, this, [this] { pickMembers(); });

    if (m_taxModel) {
        m_name->setText(m_taxModel->name.value_or(QString()));
        // A group without a status is shown as false.
        m_frame->setStatus(m_taxModel->status.value_or(false));
    }
    // Only a group with a member list has members to pick again.
    m_preselected = !(m_taxModel && m_taxModel->subVat);

    l10n::followLanguage(this, [this, membersTitle] {
        const S texts;
        m_frame->setTexts(isEditing() ? texts.editTaxGroup() : texts.addTaxGroup(),
                          (isEditing() ? texts.edit() : texts.add()) + u' ' + texts.taxWithSingleMultipleTaxType());
        form_save::retranslateNameField(m_name);
        membersTitle->setText(texts.subTaxes() + QStringLiteral(" *"));
        m_noneLabel->setText(texts.noSubTaxSelected());
    });
    form_save::connectFrame(this, m_frame, [this] { save(); });

    m_singleWatch = m_container.watch(singleTaxProvider, this,
                                      [this](const state::AsyncValue<QList<VatModel>>& v) { showMembersState(v); });
    // Shows the state the provider already holds. It has to come after the widgets are built,
    // since it switches pages and may fill the chips.
    showMembersState(m_container.read(singleTaxProvider));
    // showMembersState redraws the selection only when it preselects, so this call sets up the
    // empty look in the other cases.
    showSelection();
}

AddGroupTax::~AddGroupTax() = default;

// The frame's busy state is the only record of a running save, and save() relies on it to refuse a
// second start.
bool AddGroupTax::isSaving() const
{
    return m_frame->isBusy();
}

// Called from the constructor and again by the provider watch. An error is tested before data, so
// a state that carries both shows the error page.
void AddGroupTax::showMembersState(const state::AsyncValue<QList<VatModel>>& singles)
{
    if (singles.hasError()) {
        m_membersError->setText(singles.exception() ? crud::errorText(singles.exception())
                                                    : singles.errorMessage());
        m_members->setCurrentIndex(1);
        m_preselected = true; // nothing to pick from
        return;
    }
    if (!singles.hasData()) {
        m_members->setCurrentIndex(0);
        return;
    }
    // Done at most once, so a later refresh of the list does not overwrite what the user picked or
    // removed.
    if (!m_preselected) {
        // The group's members, in its order, as the current single taxes; members that are no
        // longer listed are left out.
        m_preselected = true;
        QList<VatModel> picked;
        // subVat needs no test here: the constructor leaves m_preselected false only when both the
        // record and its list exist. With members 7, 3, 9 and single taxes 3, 7 the result is 7,
        // 3.
        for (const SubVat& member : *m_taxModel->subVat) {
            for (const VatModel& single : singles.requireValue()) {
                if (single.id == member.id) {
                    picked.append(single);
                    break;
                }
            }
        }
        m_selectedTaxes = picked;
        showSelection();
    }
    m_members->setCurrentIndex(2);
}

// Clears the chips and builds them anew from m_selectedTaxes, so it must follow each change to
// that list; the remove buttons hold positions that a change makes stale.
void AddGroupTax::showSelection()
{
    m_chipFlow->clear();
    for (int i = 0; i < m_selectedTaxes.size(); ++i) {
        const VatModel& tax = m_selectedTaxes.at(i);
        auto* chip = new QFrame(m_chips);
        chip->setObjectName(QStringLiteral("memberChip"));
        chip->setStyleSheet(QStringLiteral(
            "QFrame#memberChip { background: #E6F4F9; border: 1px solid %1; border-radius: 14px; }")
                                .arg(ui::role::kPrimary.name()));
        auto* row = ui::row(chip, {10, 3, 4, 3}, 2);
        auto* text = new QLabel(memberChipText(tax.name, tax.rate), chip);
        text->setObjectName(QStringLiteral("memberChipText"));
        text->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(ui::role::kInk.name()));
        auto* remove = new QToolButton(chip);
        remove->setObjectName(QStringLiteral("removeChip"));
        remove->setIcon(taxIcon(TaxIcon::Close, ui::role::kMuted));
        remove->setIconSize(QSize(12, 12));
        remove->setAutoRaise(true);
        row->addWidget(text);
        row->addWidget(remove);
        m_chipFlow->addWidget(chip);
        // Qt does not by itself show a child added to a parent that is already visible, so each
        // new chip is shown here.
        chip->show();
        // The position is captured by value. With three chips, removing 0 turns the old 1 into 0,
        // which is why removeMember has all chips rebuilt.
        connect(remove, &QToolButton::clicked, this, [this, i] { removeMember(i); });
    }
    const bool none = m_selectedTaxes.isEmpty();
    m_noneLabel->setVisible(none);
    // The icon has no member pointer and is found by the object name given in the constructor; the
    // two strings must match.
    if (auto* icon = findChild<QLabel*>(QStringLiteral("noSubTaxIcon")))
        icon->setVisible(none);
    m_chips->setVisible(!none);
    m_total->setVisible(!none);
    m_total->setText(totalRateText(totalRate(m_selectedTaxes)));
    m_chips->updateGeometry();
}

void AddGroupTax::removeMember(int index)
{
    if (index < 0 || index >= m_selectedTaxes.size())
        return;
    m_selectedTaxes.removeAt(index);
    showSelection();
}

// Hands the sheet the present selection and replaces it with the result, rather than adding to it.
// Without a loaded list the tap does nothing.
QCoro::Task<void> AddGroupTax::pickMembers()
{
    // Held in the coroutine, so the list on offer stays the same if the provider refreshes while
    // the sheet is open.
    const auto singles = m_container.read(singleTaxProvider);
    if (!singles.hasData())
        co_return;
    QPointer<AddGroupTax> self(this);
    QList<VatModel> picked = co_await getTaxesModalSheet(this, m_selectedTaxes, singles.requireValue());
    // The page can be destroyed while the sheet is open, so members may be touched only after this
    // test.
    if (!self)
        co_return;
    m_selectedTaxes = std::move(picked);
    showSelection();
}

// Permission comes first, then the name, then the member list, and the first failure ends the save
// with nothing sent.
QCoro::Task<void> AddGroupTax::save()
{
    if (isSaving())
        co_return;
    const bool editing = isEditing();
    if (!form_save::mayWrite(this, m_container, editing))
        co_return;
    if (!m_name->validate())
        co_return;

    state::ProviderContainer& container = m_container;
    std::shared_ptr<crud::WriteFeedback> feedback = form_save::pageFeedback(this, container);
    if (m_selectedTaxes.isEmpty()) {
        feedback->showOverlayNotice(false, QString::fromLatin1(form_texts::kSelectTaxes));
        co_return;
    }
    QList<JsonNumber> ids;
    // A tax without an id is left out, so two picked taxes of which one has no id send one id.
    for (const VatModel& tax : m_selectedTaxes)
        if (tax.id)
            ids.append(*tax.id);
    const QString name = m_name->text().trimmed();
    const std::optional<JsonNumber> id = editing ? m_taxModel->id : std::nullopt;
    const bool status = m_frame->status();
    // A coroutine lambda's captures live in the function object, not in the coroutine it starts,
    // so that object must stay alive until the task ends; it is moved into runBusySave. The page
    // is not captured and all but the container are copies, so the request does not depend on the
    // page's members.
    std::function<QCoro::Task<bool>()> request
        = [editing, feedback, &container, id, status, ids, name]() -> QCoro::Task<bool> {
        const TaxRepo repo {};
        if (editing) {
            auto updated = repo.updateGroupTax(feedback, id, container, status, ids, name);
            co_return co_await updated;
        }
        // A new group is sent without a status; only the update passes one.
        auto created = repo.createGroupTax(feedback, container, ids, name);
        co_return co_await created;
    };
    auto awaited = form_save::runBusySave(this, m_frame, feedback, std::move(request));
    co_await awaited;
}

} // namespace orvella::tax
