/*
 * Holds the steps of saving a tax form as free functions without state of their own; page, frame
 * and container are handed in on each call. connectFrame ties the buttons to the page, mayWrite
 * answers before a request is made, and runBusySave wraps the request itself, using a feedback
 * object such as the one pageFeedback builds.
 */
#include "tax/ui/tax_form_save.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/session/permission_service.h"
#include "core/state/provider_container.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/l10n/s.h"
#include "tax/ui/tax_form_frame.h"
#include "tax/ui/tax_form_texts.h"

#include <QPointer>

namespace orvella::tax::form_save {

PosModernTextField* makeNameField(const QString& objectName, QWidget* parent)
{
    const S& s = S::of(parent);
    TextFieldOptions name;
    name.label = s.name() + QStringLiteral(" *");
    name.hint = s.enterName();
    // An empty result means the text is valid. The text is trimmed first, so a name of three
    // spaces fails just like an empty one.
    name.validator = [](const QString& text) {
        return text.trimmed().isEmpty() ? QString::fromLatin1(form_texts::kNameRequired) : QString();
    };
    auto* field = new PosModernTextField(name, parent);
    field->setObjectName(objectName);
    return field;
}

void retranslateNameField(PosModernTextField* field)
{
    const S texts;
    field->setLabel(texts.name() + QStringLiteral(" *"));
    field->setHint(texts.enterName());
}

bool mayWrite(QWidget* page, state::ProviderContainer& container, bool editing)
{
    if (PermissionService(container).hasPermission(editing ? QStringLiteral("vats.update")
                                                           : QStringLiteral("vats.create")))
        return true;
    ui::TolvaneCustomSnackBar::show(page, false,
                                    QString::fromLatin1(editing ? form_texts::kUpdateDenied
                                                                : form_texts::kCreateDenied));
    return false;
}

void connectFrame(QWidget* page, TaxFormFrame* frame, std::function<void()> save)
{
    // The page is the context object, so both connections end when either the page or the frame is
    // destroyed.
    QObject::connect(frame, &TaxFormFrame::saveRequested, page, std::move(save));
    QObject::connect(frame, &TaxFormFrame::cancelRequested, page, [page] { navigation::popIfOnTop(page); });
}

std::shared_ptr<crud::WriteFeedback> pageFeedback(QWidget* page, state::ProviderContainer& container)
{
    return crud::PageWriteFeedback::make(page, container.read(crud::loadingOverlayPortProvider).state());
}

// The feedback and the request are taken by value, so the coroutine keeps them alive while
// suspended. Page and frame are plain pointers: only the page is checked afterwards, so the frame
// must live as long as the page does.
QCoro::Task<void> runBusySave(QWidget* page, TaxFormFrame* frame,
    std::shared_ptr<crud::WriteFeedback> feedback, std::function<QCoro::Task<bool>()> request)
{
    QPointer<QWidget> self(page);
    frame->setBusy(true);
    feedback->showBusy(QString());

    bool saved = false;
    QString error;
    try {
        // The request is started inside the try block, so an exception thrown before its first
        // suspension is reported like a later one.
        auto awaited = request();
        saved = co_await awaited;
    } catch (const std::exception& e) {
        error = crud::errorText(e);
    }
    // Comes before the page check, because the overlay must go away even when the page was closed
    // during the request.
    feedback->dismissBusy();
    if (!self)
        co_return;
    frame->setBusy(false);
    // A request that returns false without throwing shows nothing here and leaves the page open,
    // so it has to tell the user the reason itself.
    if (saved)
        navigation::popIfOnTop(page);
    else if (!error.isEmpty())
        ui::TolvaneCustomSnackBar::show(page, false, QString::fromLatin1(form_texts::kErrorOccurred) + error);
}

} // namespace orvella::tax::form_save
