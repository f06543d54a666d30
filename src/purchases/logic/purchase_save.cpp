/*
 * Turns the cart and the screen's input into a request and carries out the save.
 * checkPurchaseEntry names what stops an entry, entryProblemText words it, purchaseRequest copies
 * the amounts, and savePurchase checks the permission, calls the repository and says where the
 * screen goes next. savePurchase does not repeat the entry check, so its caller has to run it
 * first.
 */
#include "purchases/logic/purchase_save.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/write_failure.h"
#include "core/crud/write_feedback.h"
#include "core/json/number_math.h"
#include "core/session/permission_service.h"
#include "purchases/logic/cart_notifier_purchase.h"
#include "purchases/logic/purchase_texts.h"

#include <QLocale>
#include <QLoggingCategory>

namespace orvella::purchases {

namespace {

Q_LOGGING_CATEGORY(lcPurchaseSave, "PurchaseSave")

} // namespace

PurchaseEntryProblem checkPurchaseEntry(const CartNotifierPurchase& cart, const PurchaseSaveInput& input)
{
    // The first match wins, so an empty cart is reported even when the supplier and the payments
    // are missing too.
    if (cart.cartItemList.isEmpty())
        return PurchaseEntryProblem::NoLines;
    // JsonNumber() is zero here: a due of 0 or below passes without a supplier, a due of 35 does
    // not.
    if (!input.hasSupplier && cart.dueAmount > JsonNumber())
        return PurchaseEntryProblem::DueWithoutSupplier;
    // This holds for a fully paid purchase as well as for one with a due.
    if (input.payments.isEmpty())
        return PurchaseEntryProblem::NoPayments;
    return PurchaseEntryProblem::None;
}

QString entryProblemText(PurchaseEntryProblem problem)
{
    switch (problem) {
    case PurchaseEntryProblem::NoLines:
        return message(&S::addProductFirst, "Add product first");
    case PurchaseEntryProblem::DueWithoutSupplier:
        return message(&S::dueSaleWarn, "Sales on due are not allowed for walk-in customers.");
    case PurchaseEntryProblem::NoPayments:
        return QStringLiteral("Please select at least one payment method");
    // None ends in the empty text below. With no default label, a compiler can warn when a new
    // problem has no case.
    case PurchaseEntryProblem::None:
        break;
    }
    return {};
}

QString purchaseDateText(const QDateTime& date, bool forUpdate)
{
    // No zone or offset is written, so the server gets the clock reading of date as it stands.
    return QLocale::c().toString(date,
        forUpdate ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

PurchaseRequest purchaseRequest(const CartNotifierPurchase& cart, const PurchaseSaveInput& input)
{
    PurchaseRequest request;
    // An edited purchase keeps its recorded supplier and input.supplierId is not looked at. The id
    // of the nested party comes first, then the plain partyId, then 0.
    if (input.editing) {
        const PurchaseTransaction& purchase = *input.editing;
        request.partyId = (purchase.party && purchase.party->id) ? *purchase.party->id
                                                                 : purchase.partyId.value_or(JsonNumber());
    } else {
        request.partyId = input.supplierId.value_or(JsonNumber());
    }
    // Without a chosen VAT, vatId stays empty and is sent as null, and vatPercent keeps its
    // default; vatAmount is still copied from the cart below.
    if (cart.selectedVat) {
        request.vatId = cart.selectedVat->id;
        request.vatPercent = cart.selectedVat->rate.value_or(JsonNumber());
    }
    request.purchaseDate = purchaseDateText(input.selectedDate, input.editing.has_value());
    request.discountAmount = cart.discountAmount;
    request.discountPercent = cart.discountPercent;
    request.totalAmount = cart.totalAmount;
    request.vatAmount = cart.vatAmount;
    // A negative due is sent as 0, and isPaid below uses the same comparison so that the two
    // agree: a due of -20 gives 0 and true, a due of 35 gives 35 and false.
    request.dueAmount = cart.dueAmount > JsonNumber() ? cart.dueAmount : JsonNumber();
    request.changeAmount = cart.changeAmount;
    request.isPaid = !(cart.dueAmount > JsonNumber());
    request.payments = input.payments;
    request.discountType = input.selectedDiscountType.toLower();
    request.shippingCharge = cart.shippingCharge;
    request.products = cart.cartItemList;
    return request;
}

QCoro::Task<PurchaseSaveResult> savePurchase(std::shared_ptr<crud::WriteFeedback> feedback,
    state::ProviderContainer& container, PurchaseRequest request, std::optional<PurchaseTransaction> editing)
{
    PurchaseSaveResult result;
    // The overlay is up before the permission is checked, so a denied permission has to end
    // through showWriteError; a bare return would leave the overlay showing.
    feedback->showBusy(message(&S::loading, "Loading"));
    const PermissionService permissions(container);
    try {
        if (!editing) {
            if (!permissions.hasPermission(QStringLiteral("purchases.create"))) {
                crud::showWriteError(
                    *feedback, message(&S::purchaseWarn, "You do not have permission to create purchases."));
                co_return result;
            }
            auto creating = purchaseRepo().createPurchase(feedback, container, std::move(request));
            const PurchaseCreateOutcome created = co_await creating;
            // createPurchase has already dealt with the message, so the result just keeps Stay.
            if (!created.created())
                co_return result;
            // From here on the purchase is saved: the screen leaves the form whatever follows.
            result.next = PurchaseSaveResult::Next::List;
            if (!created.id)
                co_return result;
            // The inner try keeps a failed read-back away from the outer catch, which would report
            // the save itself as failed. An exception from requireClientSession is handled the
            // same way, and the result stays List.
            try {
                auto reading = purchaseRepo().getSinglePurchase(
                    crud::requireClientSession(container), created.id->toInteger());
                PurchaseTransaction purchase = co_await reading;
                // The purchase is stored before next becomes Invoice, since the screen
                // dereferences it on that value without a test.
                result.purchase = std::move(purchase);
                result.next = PurchaseSaveResult::Next::Invoice;
            } catch (const std::exception& error) {
                feedback->showSnackBar(QString::fromLatin1(kSavedNotRead) + crud::errorText(error),
                    crud::WriteFeedback::Tone::Error);
            }
            co_return result;
        }

        if (!permissions.hasPermission(QStringLiteral("purchases.update"))) {
            crud::showWriteError(
                *feedback, message(&S::purchaseUpdateWarn, "You do not have permission to update purchases."));
            co_return result;
        }
        // This has to come before request is moved into updatePurchase. The body built here serves
        // the log alone, and qCDebug skips it while the category's debug output is off.
        qCDebug(lcPurchaseSave).noquote()
            << "Purchase payments:" << toQString(toJsonText(PurchaseRepo::updateBody(request)["payments"]));
        const JsonNumber id = editing->id.value_or(JsonNumber());
        auto updating = purchaseRepo().updatePurchase(feedback, container, id, std::move(request));
        const PurchaseWriteStatus status = co_await updating;
        if (status == PurchaseWriteStatus::Done)
            result.next = PurchaseSaveResult::Next::List;
    } catch (const std::exception& error) {
        crud::showWriteError(*feedback, crud::errorText(error));
    }
    co_return result;
}

} // namespace orvella::purchases
