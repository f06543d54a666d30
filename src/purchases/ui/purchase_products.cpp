/*
 * Shows the products that can be bought, filtered by a code, and puts the chosen one into the cart
 * through the line sheet. Typed and scanned codes both end in setSearchCode, which calls showState
 * to read the product provider, filter the list and hand it to the model; a provider change takes
 * the same path. The view asks the model for data through the delegate, and that request is what
 * starts a picture download. Scanning and choosing are coroutines, so they check that the page
 * still exists before they touch it after a wait.
 */
#include "purchases/ui/purchase_products.h"

#include "core/navigation/pop_if_on_top.h"
#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/platform/camera_frames.h"
#include "core/platform/channels.h"
#include "core/runtime/app_context.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/widgets/bar_code_button.h"
#include "core/widgets/barcode_scanner_widget.h"
#include "core/widgets/circle_avatar_widget.h"
#include "core/widgets/picture_url.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/widgets/retry_panel.h"
#include "core/l10n/s.h"
#include "products/logic/add_product_arguments.h"
#include "products/logic/product_providers.h"
#include "purchases/logic/cart_product_model_purchase.h"
#include "purchases/logic/purchase_browse_rules.h"
#include "purchases/ui/list_read_state.h"
#include "purchases/ui/purchase_line_sheet.h"
#include "purchases/ui/purchase_navigation.h"
#include "purchases/ui/purchase_style.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace orvella::purchases {

namespace st = purchase_style;

namespace {

// Page indexes of the m_area stack. They must match the order in which the pages are added: the
// loading and error pages come from listReadArea, and the list is appended after them.
enum AreaPage { Loading, Failed, List };
// The painted box is 8 less than this, 64 high, so the 50 wide circle has 7 above and below it.
constexpr int kRowHeight = 72;
const QString kNotFound = QStringLiteral("Product not found. Opening Add Product screen...");

} // namespace

// The shown products, and their pictures as they arrive (each fetched once, without
// credentials, while the page lives).
class PurchaseProductModel final : public QAbstractListModel {
public:
    // Numbered from above Qt::UserRole so that they cannot collide with the roles Qt itself asks
    // for.
    enum Role { NameRole = Qt::UserRole + 1, BrandRole, StockRole, PictureRole };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the whole list inside a model reset, which makes indexes held from before invalid.
    // The pictures are kept, so filtering back and forth does not fetch them again.
    void setProducts(QList<products::Product> products)
    {
        beginResetModel();
        m_products = std::move(products);
        endResetModel();
    }
    const QList<products::Product>& products() const { return m_products; }

    // A flat list: a valid parent is a row, and rows have no children.
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_products.size());
    }

    // Fields a product lacks become an empty text, or "0" for the stock, so the delegate needs no
    // checks of its own. Asking for PictureRole can start a download.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_products.size())
            return {};
        const products::Product& product = m_products.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case NameRole:
            return product.productName.value_or(QString());
        case BrandRole:
            return product.brand ? product.brand->brandName.value_or(QString()) : QString();
        case StockRole:
            return product.stocksSumProductStock ? product.stocksSumProductStock->toString()
                                                 : QStringLiteral("0");
        case PictureRole:
            return picture(product);
        default:
            return {};
        }
    }

private:
    // Answers from m_pictures if the URL is known, otherwise starts one fetch and returns nothing
    // for now; the delegate draws initials until dataChanged makes the view ask again. A null
    // image is stored as well, so a URL that gave no picture is not requested at each repaint.
    QVariant picture(const products::Product& product) const
    {
        if (!product.productPicture || product.productPicture->isEmpty())
            return {};
        const QUrl url = serverPictureUrl(*product.productPicture, APIConfig::domain());
        if (const auto known = m_pictures.constFind(url); known != m_pictures.constEnd())
            return known->isNull() ? QVariant() : QVariant(*known);
        // Repaints ask again while the fetch is running; m_pending keeps them from starting a
        // second one for the same URL.
        if (!m_pending.contains(url)) {
            // data() is const by Qt's interface, yet the fetch has to record its progress in the
            // two caches.
            auto* self = const_cast<PurchaseProductModel*>(this);
            self->m_pending.insert(url);
            fetchPicture(threadNetworkManager(), url, self, [self, url](const QImage& image) {
                self->m_pending.remove(url);
                self->m_pictures.insert(url, image);
                // The list may have been replaced since the request, and several products may
                // share a URL, so no single row is remembered and the whole range is announced.
                // With an empty list the last index would be -1, hence the check.
                if (!self->m_products.isEmpty())
                    emit self->dataChanged(
                        self->index(0), self->index(int(self->m_products.size()) - 1), { PictureRole });
            });
        }
        return {};
    }

    QList<products::Product> m_products;
    // Keyed by URL and not by row, so entries stay valid when the list is filtered or reloaded.
    QHash<QUrl, QImage> m_pictures;
    QSet<QUrl> m_pending;
};

namespace {

// One product row: the picture or the name's initials in a circle, the name (two lines at
// most) over the brand, and "Stock" over the total stock on the right.
class ProductRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), kRowHeight);
    }

    // Draws the row from the model's roles. For a 600 wide row at the origin the box spans 4 to 68
    // vertically, the circle 12 to 62 across, and the text 76 to 584. With a stock column of 60,
    // the name gets 584 - 76 - 60 - 12 = 436.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view uses the same painter for the other rows, so the pen, brush, font and clip
        // changed below must be undone at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF row = QRectF(option.rect).adjusted(0, 4, 0, -4);
        const bool hovered = option.state & QStyle::State_MouseOver;
        QPainterPath box;
        box.addRoundedRect(row, 12, 12);
        painter->fillPath(box, hovered ? ui::role::kSurface : QColor(Qt::white));
        painter->setPen(QPen(ui::role::kBorder, 1));
        painter->drawPath(box);

        const QRectF circle(row.left() + 12, row.center().y() - 25, 50, 50);
        const QImage picture = index.data(PurchaseProductModel::PictureRole).value<QImage>();
        const QString name = index.data(PurchaseProductModel::NameRole).toString();
        if (!picture.isNull()) {
            QPainterPath clip;
            clip.addEllipse(circle);
            painter->setClipPath(clip);
            // The picture covers the circle without being distorted, and the clip cuts what sticks
            // out: a 200 by 100 picture is drawn 100 by 50, losing 25 on the left and on the
            // right.
            const QSizeF scaled
                = QSizeF(picture.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
            painter->drawImage(
                QRectF(circle.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), picture);
            // The texts lie outside the circle and would be invisible if the clip stayed on.
            painter->setClipping(false);
        } else {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0xFFFEF0F1));
            painter->drawEllipse(circle);
            painter->setPen(ui::role::kAccent);
            QFont initials = option.font;
            initials.setPixelSize(16);
            initials.setBold(true);
            painter->setFont(initials);
            painter->drawText(circle, Qt::AlignCenter, CircleAvatarWidget::initials(name));
        }

        const qreal left = circle.right() + 14;
        const qreal right = row.right() - 16;
        QFont bold = option.font;
        bold.setPixelSize(14);
        bold.setWeight(QFont::DemiBold);
        QFont small = option.font;
        small.setPixelSize(12);
        const QFontMetricsF boldMetrics(bold);
        const QString stockLabel = S::current().stock();
        // At least 60 wide, and wider when the translated label needs it; the name and the brand
        // both give way to this width.
        const qreal stockWidth = std::max(boldMetrics.horizontalAdvance(stockLabel), qreal(60));
        const QRectF nameBox(left, row.top() + 8, right - left - stockWidth - 12, row.height() / 2 + 4);
        painter->setFont(bold);
        painter->setPen(ui::role::kInk);
        QString shown = name;
        // Limits the name to about two lines by its total length: twice the box width less 10, so
        // 862 for a 436 wide box. Longer names end in an ellipsis.
        if (boldMetrics.horizontalAdvance(shown) > nameBox.width() * 2 - 10)
            shown = boldMetrics.elidedText(shown, Qt::ElideRight, nameBox.width() * 2 - 10);
        painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
        painter->drawText(QRectF(right - stockWidth, row.top() + 8, stockWidth, 20),
            Qt::AlignRight | Qt::AlignTop, stockLabel);
        painter->setFont(small);
        painter->setPen(ui::role::kMuted);
        const QRectF lower(left, row.bottom() - 26, right - left, 18);
        painter->drawText(lower, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(small).elidedText(index.data(PurchaseProductModel::BrandRole).toString(),
                Qt::ElideRight, lower.width() - stockWidth - 12));
        painter->drawText(
            lower, Qt::AlignRight | Qt::AlignVCenter, index.data(PurchaseProductModel::StockRole).toString());
        painter->restore();
    }
};

} // namespace

// Builds the page inside a GlobalPopup, then watches the provider. The widgets must exist before
// the watch is set, since showState uses the stack, the error panel and the model.
PurchaseProducts::PurchaseProducts(AppContext& context, QWidget* parent)
    : ContextScreen(context, parent)
    , m_model(new PurchaseProductModel(this))
{
    setObjectName(QStringLiteral("purchaseProducts"));
    const S& s = S::of(this);
    auto* body = new QWidget;
    auto* column = ui::column(body, {24, 12, 24, 12}, 12);

    auto* title = ui::pageTitle(s.productList(), QStringLiteral("purchaseProductsTitle"), body);
    column->addWidget(title);

    auto* searchRow = new QHBoxLayout;
    TextFieldOptions options;
    options.label = s.productCode();
    options.hint = s.scanCode();
    m_code = new PosModernTextField(options, body);
    m_code->setObjectName(QStringLiteral("purchaseProductCode"));
    // textEdited reports typing but not text set by code, which is why handleScan calls
    // setSearchCode itself after filling the field.
    connect(m_code->lineEdit(), &QLineEdit::textEdited, this,
        [this](const QString& text) { setSearchCode(text); });
    auto* scanButton = new BarCodeButton(body);
    scanButton->setObjectName(QStringLiteral("purchaseProductScan"));
    connect(scanButton, &BarCodeButton::clicked, this, [this] { scan(); });
    searchRow->addWidget(m_code, 3);
    searchRow->addWidget(scanButton, 1, Qt::AlignLeft | Qt::AlignVCenter);
    column->addLayout(searchRow);

    const ListReadArea read = listReadArea(
        QStringLiteral("purchaseProducts"), body, [this] { m_container.refresh(products::productProvider); });
    m_area = read.area;
    m_error = read.error;
    m_list = new QListView(m_area);
    m_list->setObjectName(QStringLiteral("purchaseProductsList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ProductRowDelegate(m_list));
    m_list->setMouseTracking(true);
    // Holds because the delegate gives each row the same height; a row of varying height would be
    // laid out wrongly with this on.
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setCursor(Qt::PointingHandCursor);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    // A click can also count as an activation, depending on the platform's style, so both signals
    // may arrive for one click. choose ignores the second through m_choosing.
    connect(m_list, &QListView::activated, this, [this](const QModelIndex& index) { choose(index.row()); });
    m_area->addWidget(m_list);
    column->addWidget(m_area, 1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));

    m_productsWatch
        = m_container.watch(products::productProvider, this, [this](const auto&) { showState(); });
    // Fills the page from the provider's present value instead of waiting for its next change.
    showState();
}

PurchaseProducts::~PurchaseProducts() = default;

QList<products::Product> PurchaseProducts::shownProducts() const
{
    return m_model->products();
}

// While showListRead returns false the function stops, and the model keeps its earlier products.
// After that the value is dereferenced, so this check has to stay first. When nothing matches the
// filter, the list page is shown with no rows.
void PurchaseProducts::showState()
{
    const auto productsValue = m_container.read(products::productProvider);
    if (!showListRead(productsValue, m_area, m_error, Failed, Loading))
        return;
    QList<products::Product> shown;
    for (const products::Product& product : *productsValue.value()) {
        if (isPurchasable(product) && matchesProductFilter(product, m_searchCode))
            shown.append(product);
    }
    m_model->setProducts(std::move(shown));
    m_area->setCurrentIndex(List);
}

// Stores the code before showState, which filters by m_searchCode. The field's own text is left
// alone; the placeholder repeats the active filter, which is visible once the field is empty.
void PurchaseProducts::setSearchCode(const QString& code)
{
    m_searchCode = code;
    m_code->lineEdit()->setPlaceholderText(isNoProductFilter(code) ? S::of(this).scanCode() : code);
    showState();
}

// The page can be destroyed while the scanner is open, hence the QPointer. Without a code the
// current filter stays as it is.
QCoro::Task<void> PurchaseProducts::scan()
{
    QPointer<PurchaseProducts> self(this);
    auto* camera = m_context.service<CameraFrames>(QString::fromLatin1(channels::cameraFrames));
    auto scanning = showBarcodeScanner(this, camera);
    const std::optional<QString> code = co_await scanning;
    if (!self || !code)
        co_return;
    auto handling = handleScan(*code);
    co_await handling;
}

// The code is taken by value so that it lives in the coroutine across its waits. Surrounding
// blanks are dropped, so " 12345 " filters by "12345"; a scan of nothing but blanks sets an empty
// filter and stops there.
QCoro::Task<void> PurchaseProducts::handleScan(QString scanned)
{
    const QString code = scanned.trimmed();
    m_code->setText(code);
    setSearchCode(code);
    if (code.isEmpty())
        co_return;
    QPointer<PurchaseProducts> self(this);
    // Taken before the first wait, so the refresh at the end goes through this reference and not
    // through the page, which may be closed by then.
    state::ProviderContainer& container = m_container;
    // The scan is judged against the whole list: wait for it while it loads.
    QList<products::Product> all;
    try {
        auto loading = container.future(products::productProvider);
        all = co_await loading;
    } catch (const std::exception&) {
        co_return; // the list shows the failure; nothing is opened for a code that was never checked
    }
    // Searches the unfiltered list: a product that the page leaves out as not purchasable still
    // counts as known, and no add page opens for its code.
    if (!self || findProductByCode(all, code))
        co_return;
    if (m_context.overlay)
        m_context.overlay->showInfo(kNotFound);
    auto adding = pushNamedRoute(
        this, QStringLiteral("/AddProducts"), products::AddProductArguments { std::nullopt, code });
    co_await adding;
    // Runs whatever the add page returned, since its result is not looked at.
    container.refresh(products::productProvider);
}

// Handles one row at a time: m_choosing is set before the first wait and rejects further rows
// until the sheet closes. It is released after a cancelled sheet too, so another product can be
// picked.
QCoro::Task<void> PurchaseProducts::choose(int row)
{
    if (m_choosing || row < 0 || row >= m_model->products().size())
        co_return;
    m_choosing = true;
    // A copy, because a reload or a new filter can replace the model's list while the sheet is
    // open.
    const products::Product product = m_model->products().at(row);
    QPointer<PurchaseProducts> self(this);
    LineSheetRequest request;
    request.cartItem = newPurchaseLine(product);
    request.stocks = product.stocks.value_or(QList<products::Stock> {});
    auto sheet = addProductInPurchaseCartButtomSheet(this, m_context, std::move(request));
    const bool added = co_await sheet;
    if (!self)
        co_return;
    m_choosing = false;
    if (!added)
        co_return;
    // The line is in the cart: back to the purchase screen.
    navigation::popIfOnTop(this);
}

} // namespace orvella::purchases
