/*
 * Lets the user choose how sale amounts are rounded and stores the choice in the business record.
 * The dropdown follows the record through takeRecordOption until the user picks an entry, after
 * which later records no longer move it. save sends the shown option under the record's id,
 * refreshes the provider so that its other readers see the change, and closes the screen. The
 * write is a coroutine that can outlast the screen, so what it needs afterwards is copied to
 * locals first.
 */
#include "settings/ui/sales_settings_screen.h"

#include "core/crud/request_body.h"
#include "core/crud/write_feedback.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/saving_mark.h"
#include "sales/logic/amount_rounding.h"
#include "settings/logic/business_update_repository.h"
#include "settings/ui/screen_support.h"
#include "settings/ui/settings_style.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::settings {

SalesSettingsScreen::SalesSettingsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("salesSettingsScreen"));
    const S& s = S::of(this);
    const auto [body, column] = style::titledBody(&S::salesSetting);

    auto* content = new QWidget(body);
    auto* contentColumn = ui::column(content, {24, 8, 24, 16}, 12);
    auto* heading
        = style::label(s.amountRoundingMethod() + QStringLiteral(":"), 16, 600, ui::role::kInk, content);
    // The colon is joined to the translated text, so the heading needs its own function here,
    // where the caption below can be bound to the plain string.
    l10n::followLanguage(
        heading, [heading] { heading->setText(S().amountRoundingMethod() + QStringLiteral(":")); });
    contentColumn->addWidget(heading);
    QWidget* card = style::panel(content);
    auto* cardColumn = ui::column(card, {18, 14, 18, 18}, 6);
    auto* caption = style::label(s.amountRoundingMethod(), 12, 500, ui::role::kMuted, card);
    l10n::bindText(caption, &S::amountRoundingMethod);
    cardColumn->addWidget(caption);
    m_methods = new QComboBox(card);
    m_methods->setObjectName(QStringLiteral("salesRoundingMethod"));
    m_methods->setMinimumHeight(40);
    m_methods->setFont(style::font(14, 500));
    // The option is the text shown and the value is the item's data; selectedRoundingMethod and
    // takeRecordOption work with the data only, so the shown text can change without touching what
    // is saved.
    for (const sales::AmountRoundingDropdownModel& method : sales::roundingMethods())
        m_methods->addItem(method.option, method.value);
    m_methods->setCurrentIndex(0);
    // activated comes only from the user's own choice, even of the entry already shown, and not
    // from setCurrentIndex. With currentIndexChanged, taking the record's option would count as a
    // pick and shut out later records.
    connect(m_methods, &QComboBox::activated, this, [this] { m_picked = true; });
    cardColumn->addWidget(m_methods);
    contentColumn->addWidget(card);
    contentColumn->addStretch(1);
    column->addWidget(content, 1);

    auto* bottom = new QWidget(body);
    bottom->setObjectName(QStringLiteral("salesSettingsBottom"));
    auto* bottomRow = ui::row(bottom, {24, 10, 24, 16});
    bottomRow->addStretch(1);
    m_save = style::saveButton("salesSettingsSave", bottom, this, [this] { save(); });
    bottomRow->addWidget(m_save);
    column->addWidget(bottom);

    style::installBody(this, body, context.container);
    style::closeOnEscape(this, true);
    // Runs the same save as the button, so the checks at its start have to cover both ways in.
    style::submitOnCtrlReturn(this, this, [this] { save(); });

    if (context.container) {
        m_watch = context.container->watch(businessInfoProvider, this, [this] { takeRecordOption(); });
        // Taken at once as well, so that a record already loaded shows without waiting for its
        // next change.
        takeRecordOption();
    }
}

SalesSettingsScreen::~SalesSettingsScreen() = default;

QString SalesSettingsScreen::selectedRoundingMethod() const
{
    return m_methods->currentData().toString();
}

void SalesSettingsScreen::takeRecordOption()
{
    // The record's option until the user has picked one; a record read again later (after
    // another screen's save) is taken too.
    if (m_picked || !m_context.container)
        return;
    const auto value = m_context.container->read(businessInfoProvider);
    if (!value.hasData())
        return;
    const std::optional<BusinessInfoData>& record = value.requireValue().data;
    // Both an absent option and one the list does not know end as -1, which the next line turns
    // into entry 0. An option found at index 3 is shown as 3.
    const int index
        = record && record->saleRoundingOption ? m_methods->findData(*record->saleRoundingOption) : -1;
    m_methods->setCurrentIndex(index >= 0 ? index : 0);
}

// The callers drop the returned task; a QCoro coroutine starts at once and runs on without it. It
// does nothing while a save is under way or before the record has arrived.
QCoro::Task<void> SalesSettingsScreen::save()
{
    if (m_saving || !m_context.container)
        co_return;
    const auto value = m_context.container->read(businessInfoProvider);
    if (!value.hasData())
        co_return;
    const std::optional<BusinessInfoData>& record = value.requireValue().data;
    std::shared_ptr<crud::WriteFeedback> feedback = writeFeedback(this, m_context);
    if (!record || !record->id) {
        // Without the business's id the update would go to no record.
        feedback->showSnackBar(QStringLiteral("Business data not found"), crud::WriteFeedback::Tone::Error);
        co_return;
    }
    // Lives to the end of the coroutine, so its scope spans the awaited write. It is given
    // m_saving, which the first check reads, and the Save button.
    const SavingMark mark(this, m_saving, m_save);
    // The user can close the screen during the write. Past the await, self tells whether it still
    // exists, and context is used in place of m_context, which would be read through a deleted
    // object.
    QPointer<SalesSettingsScreen> self(this);
    AppContext* context = &m_context;
    BusinessUpdateRepository repo(clientSession(*context), feedback);
    const bool saved
        = co_await repo.updateSalesSettings(crud::pathIdText(record->id), selectedRoundingMethod());
    // Done even when the screen is gone, because the stored record has changed for the other
    // readers too.
    if (saved && context->container)
        context->container->refresh(businessInfoProvider);
    // After a failed write the screen stays open with the choice still in the dropdown, ready for
    // another try.
    if (self && saved)
        navigation::popIfOnTop(self);
}

} // namespace orvella::settings
