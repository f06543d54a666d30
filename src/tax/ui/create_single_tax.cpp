/*
 * Builds the single tax form and turns its input into one create or update request. The
 * constructor fills the fields from the record, if there is one, and connects the frame to save().
 * That method goes through its checks in order, copies the input into locals and hands a request
 * function to form_save::runBusySave, together with the frame and the feedback.
 */
#include "tax/ui/create_single_tax.h"

#include "core/runtime/app_context.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/widgets/validate_each.h"
#include "tax/logic/tax_rate_text.h"
#include "tax/logic/tax_repo.h"
#include "tax/ui/tax_form_frame.h"
#include "tax/ui/tax_form_save.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>

namespace orvella::tax {

CreateSingleTax::CreateSingleTax(AppContext& context, std::optional<VatModel> taxModel, QWidget* parent)
    : ContextScreen(context, parent)
    , m_taxModel(std::move(taxModel))
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("createSingleTax"));
    auto* layout = ui::column(this, {0, 0, 0, 0});
    m_frame = new TaxFormFrame(isEditing() ? s.editTax() : s.addTax(), isEditing() ? s.editTax() : s.addNewTax(),
                               kMaxCardWidth, this);
    layout->addWidget(m_frame);

    m_name = form_save::makeNameField(QStringLiteral("taxNameField"), this);

    TextFieldOptions rate;
    rate.label = s.taxRates() + QStringLiteral(" (%) *");
    rate.hint = s.enterTaxRates();
    rate.suffix = new QLabel(QStringLiteral("%"));
    rate.validator = [](const QString& text) { return rate_input::validate(text); };
    m_rate = new PosModernTextField(rate, this);
    m_rate->setObjectName(QStringLiteral("taxRateField"));
    m_rate->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    m_frame->fields()->addWidget(m_name);
    m_frame->fields()->addWidget(m_rate);
    // Sets again the texts made above, so a label changed there must be changed here too.
    l10n::followLanguage(this, [this] {
        const S texts;
        m_frame->setTexts(isEditing() ? texts.editTax() : texts.addTax(), isEditing() ? texts.editTax() : texts.addNewTax());
        form_save::retranslateNameField(m_name);
        m_rate->setLabel(texts.taxRates() + QStringLiteral(" (%) *"));
        m_rate->setHint(texts.enterTaxRates());
    });

    if (m_taxModel) {
        m_name->setText(m_taxModel->name.value_or(QString()));
        // A missing rate leaves the field blank instead of showing 0, and a missing status counts
        // as true.
        if (m_taxModel->rate)
            m_rate->setText(m_taxModel->rate->toString());
        m_frame->setStatus(m_taxModel->status.value_or(true));
    }

    form_save::connectFrame(this, m_frame, [this] { save(); });
}

// No flag is kept here; the guard in save() holds only while the frame is marked busy.
bool CreateSingleTax::isSaving() const
{
    return m_frame->isBusy();
}

QCoro::Task<void> CreateSingleTax::save()
{
    if (isSaving())
        co_return;
    const bool editing = isEditing();
    if (!form_save::mayWrite(this, m_container, editing))
        co_return;
    if (!validateEach(m_name, m_rate))
        co_return;
    // Text that validate() accepts but parse() refuses would end the save here without a message,
    // so the two must agree.
    const std::optional<JsonNumber> rate = rate_input::parse(m_rate->text());
    if (!rate)
        co_return; // the check above already refused it

    state::ProviderContainer& container = m_container;
    std::shared_ptr<crud::WriteFeedback> feedback = form_save::pageFeedback(this, container);
    const QString name = m_name->text().trimmed();
    const std::optional<JsonNumber> id = editing ? m_taxModel->id : std::nullopt;
    const bool status = m_frame->status();
    // The captures are copies apart from the container, so the request does not read the page's
    // members while it runs; the container has to outlive it.
    std::function<QCoro::Task<bool>()> request
        = [editing, feedback, &container, id, name, rate = *rate, status]() -> QCoro::Task<bool> {
        const TaxRepo repo {};
        if (!editing) {
            auto created = repo.createSingleTax(feedback, container, name, rate);
            co_return co_await created;
        }
        // Finishing without an exception counts as success for an update, while a create reports
        // its own result; a throw passes on to whoever awaits the request.
        auto updated = repo.updateSingleTax(feedback, id, name, rate, container, status);
        co_await updated;
        co_return true;
    };
    auto awaited = form_save::runBusySave(this, m_frame, feedback, std::move(request));
    co_await awaited;
}

} // namespace orvella::tax
