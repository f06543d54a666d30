/*
 * Builds the form for one tax, blank or filled from a given record, and writes it through TaxRepo.
 * The frame's save signal starts save(), which checks permission, then both fields, and then sends
 * the request while m_saving and the frame's busy state are set. A successful write ends in
 * close(); a thrown error becomes a snack bar and the input stays. save() is a coroutine, so the
 * page may be destroyed while it waits.
 */
#include "tax/screens/create_single_tax.h"

#include "catalogue/common/client_session_provider.h"
#include "catalogue/common/error_text.h"
#include "catalogue/widgets/page_write_feedback.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/session/permission_service.h"
#include "core/state/provider_container.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/pos_modern_text_field.h"
#include "l10n/s.h"
#include "tax/models/tax_rate_text.h"
#include "tax/models/tax_repo.h"
#include "tax/screens/tax_form_frame.h"
#include "tax/screens/tax_form_texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace orvella::tax {

CreateSingleTax::CreateSingleTax(AppContext& context, std::optional<VatModel> taxModel, QWidget* parent)
    : QWidget(parent)
    , m_container(*context.container)
    , m_taxModel(std::move(taxModel))
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("createSingleTax"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new TaxFormFrame(isEditing() ? s.editTax() : s.addTax(), isEditing() ? s.editTax() : s.addNewTax(),
                               kMaxCardWidth, this);
    layout->addWidget(m_frame);

    TextFieldOptions name;
    name.label = s.name() + QStringLiteral(" *");
    name.hint = s.enterName();
    // Trimmed first, so a name of blanks counts as missing; an empty result means the text is
    // accepted.
    name.validator = [](const QString& text) {
        return text.trimmed().isEmpty() ? QString::fromLatin1(form_texts::kNameRequired) : QString();
    };
    m_name = new PosModernTextField(name, this);
    m_name->setObjectName(QStringLiteral("taxNameField"));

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

    if (m_taxModel) {
        m_name->setText(m_taxModel->name.value_or(QString()));
        // A record without a rate leaves the field blank, and one without a status is shown as
        // true.
        if (m_taxModel->rate)
            m_rate->setText(m_taxModel->rate->toString());
        m_frame->setStatus(m_taxModel->status.value_or(true));
    }

    connect(m_frame, &TaxFormFrame::saveRequested, this, [this] { save(); });
    connect(m_frame, &TaxFormFrame::cancelRequested, this, &CreateSingleTax::close);
}

// Pops only while this page is on top, so a save that finishes after another page was opened does
// not close that other page.
void CreateSingleTax::close()
{
    auto* navigator = navigation::Navigator::of(this);
    if (navigator && navigator->currentPage() == this)
        navigator->pop();
}

QCoro::Task<void> CreateSingleTax::save()
{
    if (m_saving)
        co_return;
    const bool editing = isEditing();
    if (!PermissionService(m_container).hasPermission(editing ? QStringLiteral("vats.update")
                                                              : QStringLiteral("vats.create"))) {
        ui::TolvaneCustomSnackBar::show(this, false,
                                        QString::fromLatin1(editing ? form_texts::kUpdateDenied
                                                                    : form_texts::kCreateDenied));
        co_return;
    }
    // Both fields are checked before either result is tested; joining the calls with && would skip
    // the rate whenever the name fails.
    const bool nameOk = m_name->validate();
    const bool rateOk = m_rate->validate();
    if (!nameOk || !rateOk)
        co_return;
    const std::optional<JsonNumber> rate = rate_input::parse(m_rate->text());
    if (!rate)
        co_return; // the check above already refused it

    // From here on the code may outlive the page: self turns null when the page is destroyed, and
    // the container and feedback are held in locals so that they can be used without reading
    // members.
    QPointer<CreateSingleTax> self(this);
    state::ProviderContainer& container = m_container;
    auto* overlay = container.read(catalogue::loadingOverlayPortProvider).state();
    auto feedback = catalogue::PageWriteFeedback::make(this, overlay);
    const QString name = m_name->text().trimmed();
    m_saving = true;
    m_frame->setBusy(true);
    feedback->showBusy(QString());

    bool saved = false;
    QString error;
    try {
        if (editing) {
            // An update counts as saved once it returns without throwing, while a create reports
            // its own result. Status is sent only with an update.
            co_await TaxRepo().updateSingleTax(feedback, m_taxModel->id, name, *rate, container,
                                               m_frame->status());
            saved = true;
        } else {
            saved = co_await TaxRepo().createSingleTax(feedback, container, name, *rate);
        }
    } catch (const std::exception& e) {
        error = catalogue::errorText(e);
    }
    // Runs before the self check, so the busy notice is dismissed even when the page has been
    // destroyed.
    feedback->dismissBusy();
    if (!self)
        co_return;
    m_saving = false;
    m_frame->setBusy(false);
    // A create that returns false without throwing leaves error empty: the page stays open and
    // adds no message of its own.
    if (saved) {
        close();
    } else if (!error.isEmpty()) {
        ui::TolvaneCustomSnackBar::show(this, false, QString::fromLatin1(form_texts::kErrorOccurred) + error);
    }
}

} // namespace orvella::tax
