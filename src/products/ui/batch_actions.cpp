/*
 * Shows the dialogs for one stock batch and carries out what they ask for. The dialog contents
 * hold input and emit signals but write nothing themselves; the pop-up functions connect those
 * signals to coroutines that write through ProductRepo, report the outcome in a snack bar and
 * refresh the product providers. A write can outlast its dialog, so the dialog and its content are
 * held by QPointer and checked after the wait. The provider container is held by plain pointer and
 * must outlive any write still running.
 */
#include "products/ui/batch_actions.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/l10n/s.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/text_look.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/overlay_dialog.h"
#include "products/logic/product_providers.h"
#include "products/logic/product_repo.h"
#include "products/stock/logic/stock_rules.h"
#include "products/ui/batch_tiles.h"
#include "products/ui/product_details_values.h"
#include "products/ui/widgets/product_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::products {

namespace {

// The face of a batch dialog: named name, white with corners of 18, between minWidth and
// maxWidth wide.
void styleAsBatchDialog(QWidget* dialog, const QString& name, int minWidth, int maxWidth)
{
    dialog->setObjectName(name);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    dialog->setAttribute(Qt::WA_StyledBackground);
    // The selector uses the object name, so the white background and round corners stay off the
    // labels and inputs inside.
    dialog->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 18px; }").arg(name));
    dialog->setMinimumWidth(minWidth);
    dialog->setMaximumWidth(maxWidth);
}

} // namespace

BatchViewSheet::BatchViewSheet(const Product& product, int position, const QString& currency, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("batchViewSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#batchViewSheet { background: white; border-top-left-radius: 18px;"
                                 " border-top-right-radius: 18px; }"));
    const S& s = S::of(this);
    // With three stocks, positions 0 to 2 give a batch; -1, 3 or a product without stocks give
    // null and lead to the empty message. The pointer reaches into the caller's product and is
    // used only during construction, so the sheet does not need the product afterwards.
    const Stock* batch = product.stocks && position >= 0 && position < product.stocks->size()
        ? &product.stocks->at(position)
        : nullptr;
    auto* column = ui::column(this, {24, 16, 24, 24}, 12);
    // The fallback serves both a missing batch and a batch without a variant name; the title then
    // reads "Variant Details".
    const QString name
        = batch ? batch->variantName.value_or(QStringLiteral("Variant")) : QStringLiteral("Variant");
    auto* close = style::iconButton(style::Icon::Close, ui::role::kMuted, QString(), 32, this);
    close->setObjectName(QStringLiteral("batchSheetClose"));
    // The sheet does not close itself; whoever hosts it decides what the signal does.
    connect(close, &QToolButton::clicked, this, &BatchViewSheet::closeRequested);
    ui::addSheetHead(column, name + QStringLiteral(" Details"), close, this)
        ->setObjectName(QStringLiteral("batchSheetTitle"));
    if (!batch) {
        auto* empty = style::centredText(s.noStockAvailable(), this);
        empty->setObjectName(QStringLiteral("batchSheetEmpty"));
        column->addWidget(empty);
        // Past this point batch is not null, which the tiles below rely on.
        return;
    }
    auto* tiles = new BatchTileWrap(12, this);
    // The key becomes part of the tile's object name, so "qty" gives "batchTile-qty". The keys
    // must stay distinct for the tiles to be found by name.
    auto add
        = [tiles](const QString& key, const QString& label, const QString& value, bool highlight = false) {
              tiles->add(new BatchInfoTile(QStringLiteral("batchTile-") + key, label, value, 200, highlight));
          };
    add(QStringLiteral("batchNo"), s.batchNo(), orNotAvailable(batch->batchNo));
    add(QStringLiteral("qty"), s.qty(), plainNumber(batch->productStock));
    // The sale price is the one tile that is highlighted.
    add(QStringLiteral("salePrice"), s.salePrice(), detailsAmount(currency, batch->productSalePrice), true);
    add(QStringLiteral("wholeSalePrice"), s.wholeSalePrice(),
        detailsAmount(currency, batch->productWholeSalePrice));
    add(QStringLiteral("dealerPrice"), s.dealerPrice(), detailsAmount(currency, batch->productDealerPrice));
    add(QStringLiteral("profitMargin"), s.profitMargin() + QStringLiteral(" (%)"),
        plainNumber(batch->profitPercent) + QLatin1Char('%'));
    // The dates show as stored.
    add(QStringLiteral("manufactureDate"), s.manufactureDate(), orNotAvailable(batch->mfgDate));
    add(QStringLiteral("expiredDate"), s.expiredDate(), orNotAvailable(batch->expireDate));
    column->addWidget(tiles);
}

void viewBatchModal(QWidget* context, const Product& product, int position)
{
    auto* dialog = new OverlayDialog(context, true, OverlayDialog::Placement::Bottom);
    auto* sheet = new BatchViewSheet(product, position, orvella::currency());
    // The dialog is the context object of the connection, so the connection ends with it and the
    // captured pointer is not used after that.
    QObject::connect(sheet, &BatchViewSheet::closeRequested, dialog, [dialog] { dialog->done(); });
    dialog->setContent(sheet);
    dialog->open();
}

AddStockDialog::AddStockDialog(const QString& salePrice, QWidget* parent)
    : QWidget(parent)
{
    styleAsBatchDialog(this, QStringLiteral("addStockDialog"), 360, 420);
    const S& s = S::of(this);
    auto* column = ui::column(this, {22, 16, 22, 20}, 10);
    auto* close = style::iconButton(style::Icon::Close, ui::role::kMuted, QString(), 32, this);
    close->setObjectName(QStringLiteral("addStockClose"));
    connect(close, &QToolButton::clicked, this, &AddStockDialog::closeRequested);
    ui::addSheetHead(column, s.addStock(), close, this);

    auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        ui::setTextLook(l, 13, 600, ui::role::kInk);
        return l;
    };
    column->addWidget(label(s.stock()));
    auto* stepper = new QHBoxLayout;
    auto* minus = style::iconButton(style::Icon::Minus, ui::role::kAccent, QString(), 44, this);
    minus->setObjectName(QStringLiteral("addStockMinus"));
    // Starting at 1 means that Save works at once and adds a single unit.
    m_quantity = new QLineEdit(QStringLiteral("1"), this);
    m_quantity->setObjectName(QStringLiteral("addStockQuantity"));
    m_quantity->setAlignment(Qt::AlignCenter);
    m_quantity->setPlaceholderText(s.enterStock());
    // Digits only: anything else typed is dropped.
    m_quantity->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_quantity));
    style::styleSearchField(m_quantity);
    auto* plus = style::iconButton(style::Icon::Plus, ui::role::kAccent, QString(), 44, this);
    plus->setObjectName(QStringLiteral("addStockPlus"));
    // An empty field counts as 1 for both buttons: minus leaves it empty, as 1 is the lowest it
    // steps to, and plus writes 2. From 5 they give 4 and 6.
    connect(minus, &QToolButton::clicked, this, [this] {
        const int n = quantityOrOne();
        if (n > 1)
            m_quantity->setText(QString::number(n - 1));
    });
    connect(plus, &QToolButton::clicked, this,
        [this] { m_quantity->setText(QString::number(quantityOrOne() + 1)); });
    stepper->addWidget(minus);
    stepper->addWidget(m_quantity, 1);
    stepper->addWidget(plus);
    column->addLayout(stepper);
    m_error = new QLabel(s.stockWarn(), this);
    m_error->setObjectName(QStringLiteral("addStockError"));
    m_error->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kDanger.name()));
    // The message stays hidden until a Save finds the quantity invalid; validQuantity then shows
    // or hides it at each further try, not while typing.
    m_error->hide();
    column->addWidget(m_error);

    column->addWidget(label(s.salePrice()));
    auto* price = new QLineEdit(salePrice, this);
    price->setObjectName(QStringLiteral("addStockSalePrice"));
    // The price is shown for reference only. saveRequested carries the quantity alone, so nothing
    // in this field reaches the save.
    price->setReadOnly(true);
    style::styleSearchField(price);
    column->addWidget(price);

    auto* buttons = ui::row(nullptr, 12);
    auto* cancel = style::outlinedButton(s.cancel(), this);
    cancel->setObjectName(QStringLiteral("addStockCancel"));
    connect(cancel, &QPushButton::clicked, this, &AddStockDialog::closeRequested);
    m_save = style::primaryButton(s.save(), this);
    m_save->setObjectName(QStringLiteral("addStockSave"));
    // An invalid quantity ends here with the error shown and no signal, so a receiver of
    // saveRequested can count on a value of at least 1.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (const std::optional<int> quantity = validQuantity())
            emit saveRequested(*quantity);
    });
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_save, 1);
    column->addSpacing(6);
    column->addLayout(buttons);
}

int AddStockDialog::quantityOrOne() const
{
    bool ok = false;
    // toInt fails on an empty text and on a number beyond the range of int, and both then count as
    // 1. This value serves the step buttons; saving goes through validQuantity, which rejects such
    // texts.
    const int n = m_quantity->text().toInt(&ok);
    return ok ? n : 1;
}

std::optional<int> AddStockDialog::validQuantity()
{
    bool ok = false;
    const int n = m_quantity->text().toInt(&ok);
    // The validator lets "0" and an empty text through, so the lower bound is checked here. "5"
    // gives 5 and hides the error, while "0", an empty text or a number too large for int gives
    // nullopt and shows it.
    const bool valid = ok && n >= 1;
    m_error->setVisible(!valid);
    return valid ? std::optional<int>(n) : std::nullopt;
}

void AddStockDialog::setSaving(bool saving)
{
    // Only Save is blocked, against a second write. Cancel and the close button still work during
    // a save, so the dialog can be gone by the time it ends.
    m_save->setEnabled(!saving);
}

namespace {

// The save of "Add Stock": run as a coroutine of its own, with everything it needs by value.
QCoro::Task<void> saveAddedStock(QPointer<OverlayDialog> dialog, QPointer<AddStockDialog> content,
    QPointer<QWidget> page, state::ProviderContainer* providers, std::optional<qint64> batchId,
    QString productId, int quantity)
{
    // There may be no overlay, so each direct use of it below is guarded.
    crud::LoadingOverlayPort* overlay = crud::loadingOverlay(*providers);
    if (overlay)
        overlay->showBusy(S::current().updating());
    // The coroutine starts running inside the signal that content emitted, before any wait, so
    // content still exists here and needs no check.
    content->setSaving(true);
    bool ok = false;
    QString failure;
    // Getting the session is inside the try as well, so a failure there is reported like a failed
    // write and does not escape from a task that nobody awaits.
    try {
        ProductRepo repo(crud::requireClientSession(*providers), overlay);
        auto adding
            = repo.addStock(batchId ? QString::number(*batchId) : QString(), QString::number(quantity));
        ok = co_await adding;
    } catch (const std::exception& error) {
        // The message is only kept here and shown further down, so that the Save button is enabled
        // again first, whatever the outcome.
        failure = crud::errorText(error);
    }
    // The dialog may have been closed during the wait, which leaves this pointer null.
    if (content)
        content->setSaving(false);
    // After an exception the busy overlay may still be up, so it is taken down here. The dialog
    // stays open with its input, ready for another try.
    if (!failure.isEmpty()) {
        if (overlay)
            overlay->dismissBusy();
        ui::TolvaneCustomSnackBar::show(page, false, QStringLiteral("Error: ") + failure);
        co_return;
    }
    if (!ok) {
        // The write has put its error in the overlay's place; the dialog keeps its input.
        ui::TolvaneCustomSnackBar::show(page, false, S::current().updateFailed());
        co_return;
    }
    // Nothing has replaced the busy state after a success, so it is dismissed before the message
    // shows.
    if (overlay)
        overlay->dismissBusy();
    ui::TolvaneCustomSnackBar::show(page, true, S::current().updateSuccess());
    // The refreshes do not depend on the dialog: if it was closed during the save, the stock has
    // still changed and the pages must load it again.
    providers->refresh(fetchProductDetails(productId));
    providers->refresh(productProvider);
    // The dialog closes last, and with true, which sets a finished save apart from the plain
    // done() of Cancel.
    if (dialog)
        dialog->done(true);
}

QCoro::Task<void> deleteBatch(QPointer<OverlayDialog> dialog, QPointer<DeleteBatchDialog> content,
    QPointer<QWidget> page, state::ProviderContainer* providers, QString batchId, QString productId)
{
    // As in saveAddedStock, this runs within the signal from content, ahead of the first wait, so
    // the pointer is still set.
    content->setDeleting(true);
    bool ok = false;
    try {
        // The repository gets the overlay, but this function shows no busy state of its own. repo
        // lives in the coroutine's frame and so lasts through the wait below.
        ProductRepo repo(crud::requireClientSession(*providers), crud::loadingOverlay(*providers));
        auto deleting = repo.deleteStock(batchId);
        ok = co_await deleting;
    } catch (const std::exception& error) {
        // ok is still false after an exception, so the code goes on to enable the button again and
        // then leaves at the check below.
        ui::TolvaneCustomSnackBar::show(page, false, QStringLiteral("Error: ") + crud::errorText(error));
    }
    if (content)
        content->setDeleting(false);
    // An exception and a plain false both end here: nothing is refreshed, and the dialog stays
    // open so the user can try again or cancel.
    if (!ok)
        co_return;
    providers->refresh(fetchProductDetails(productId));
    ui::TolvaneCustomSnackBar::show(page, true, S::current().deletedSuccessFully());
    // Cancel stays usable while the delete runs, so the dialog may already be gone.
    if (dialog)
        dialog->done(true);
}

} // namespace

QCoro::Task<void> addStockPopUp(
    QWidget* context, state::ProviderContainer& container, Product product, int position, QString productId)
{
    // batch points into product, which is taken by value and so lives in the coroutine's frame for
    // as long as the coroutine does. A reference parameter could dangle after the wait at the end.
    const Stock* batch = product.stocks && position >= 0 && position < product.stocks->size()
        ? &product.stocks->at(position)
        : nullptr;
    // A missing batch and a batch without a sale price both show as "0.0".
    const QString salePrice
        = batch && batch->productSalePrice ? batch->productSalePrice->toString() : QStringLiteral("0.0");
    // The batch as it was when the dialog opened.
    const std::optional<qint64> batchId = batch ? batch->id : std::nullopt;
    // The pointers are guarded because the lambdas and the save can still hold them after the
    // dialog has closed.
    QPointer<OverlayDialog> dialog = new OverlayDialog(context, true);
    QPointer<AddStockDialog> content = new AddStockDialog(salePrice);
    QPointer<QWidget> page(context);
    state::ProviderContainer* providers = &container;
    QObject::connect(content, &AddStockDialog::closeRequested, dialog, [dialog] { dialog->done(); });
    // The lambda copies what it needs, since a save can go on after this function has finished.
    // With the dialog as context, no request is taken once the dialog is gone.
    QObject::connect(content, &AddStockDialog::saveRequested, dialog,
        [dialog, content, page, providers, batchId, productId](int quantity) {
            // Dropping the task does not cancel it: a QCoro task starts at once and runs on
            // without its handle. The named variable only keeps the compiler from warning about an
            // unused result.
            [[maybe_unused]] auto running
                = saveAddedStock(dialog, content, page, providers, batchId, productId, quantity);
        });
    dialog->setContent(content);
    dialog->open();
    // With the cursor in the quantity field, the user can type over the amount without a click.
    if (content)
        content->quantityField()->setFocus();
    auto waiting = OverlayDialog::result(dialog);
    // The caller's wait ends with the dialog. The result is not handed on, so the caller does not
    // learn whether stock was added.
    co_await waiting;
}

DeleteBatchDialog::DeleteBatchDialog(QWidget* parent)
    : QWidget(parent)
{
    styleAsBatchDialog(this, QStringLiteral("deleteBatchDialog"), 340, 400);
    const S& s = S::of(this);
    auto* column = ui::column(this, {24, 24, 24, 22}, 14);
    auto* icon = new QLabel(this);
    icon->setFixedSize(64, 64);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(style::pixmap(style::Icon::Delete, ui::role::kDanger, 30));
    // The radius is half the fixed size of 64, which gives a round badge in a pale tint of the
    // icon's red.
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 32px;")
                            .arg(ui::css(ui::tint(ui::role::kDanger, 0.1))));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* question = new QLabel(s.deleteBatchWarn(), this);
    question->setObjectName(QStringLiteral("deleteBatchQuestion"));
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    ui::setTextLook(question, 15, 600, ui::role::kInk);
    column->addWidget(question);
    auto* buttons = ui::row(nullptr, 12);
    auto* cancel = style::outlinedButton(s.cancel(), this);
    cancel->setObjectName(QStringLiteral("deleteBatchCancel"));
    connect(cancel, &QPushButton::clicked, this, &DeleteBatchDialog::cancelled);
    m_delete = style::dangerButton(s.delete_(), this);
    m_delete->setObjectName(QStringLiteral("deleteBatchConfirm"));
    // The button only asks for the deletion. The dialog does not know the batch; its id is held by
    // the connection made in showEditDeletePopUp.
    connect(m_delete, &QPushButton::clicked, this, &DeleteBatchDialog::deleteRequested);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_delete, 1);
    column->addLayout(buttons);
}

void DeleteBatchDialog::setDeleting(bool deleting)
{
    // Blocks a second delete while one is running and leaves Cancel usable.
    m_delete->setEnabled(!deleting);
}

QCoro::Task<void> showEditDeletePopUp(
    QWidget* context, state::ProviderContainer& container, Stock batch, QString productId)
{
    QPointer<OverlayDialog> dialog = new OverlayDialog(context, false);
    QPointer<DeleteBatchDialog> content = new DeleteBatchDialog;
    QPointer<QWidget> page(context);
    state::ProviderContainer* providers = &container;
    // The id is turned into text before the dialog opens, so the delete concerns the batch the
    // user was asked about even if the page reloads meanwhile.
    const QString batchId = batch.id ? QString::number(*batch.id) : QString();
    QObject::connect(content, &DeleteBatchDialog::cancelled, dialog, [dialog] { dialog->done(); });
    QObject::connect(content, &DeleteBatchDialog::deleteRequested, dialog,
        [dialog, content, page, providers, batchId, productId] {
            // The delete runs on by itself, as the save of added stock does, and closes the dialog
            // when it succeeds.
            [[maybe_unused]] auto running = deleteBatch(dialog, content, page, providers, batchId, productId);
        });
    dialog->setContent(content);
    dialog->open();
    // Ends when the dialog closes, by Cancel or after a successful delete; a failed delete leaves
    // the dialog open and this wait pending.
    auto waiting = OverlayDialog::result(dialog);
    co_await waiting;
}

} // namespace orvella::products
