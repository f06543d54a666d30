/*
 * Lists the combo products out of the shared product list and exports them as a PDF. Each refresh
 * goes through showState, which stores the products and a list of indexes into them, m_shown; the
 * table then asks cell for its contents row by row, so painting, clicks and shownNames all go
 * through those indexes. Pictures are fetched lazily from cell through productIcon and repaint the
 * name column when they arrive. The scanner feeds the search text, while the PDF ignores the
 * search and takes every combo product held.
 */
#include "reports/ui/combo_report_screen.h"

#include "core/net/api_config.h"
#include "core/platform/camera_frames.h"
#include "core/platform/channels.h"
#include "core/report/report_export.h"
#include "core/report/ui/report_table.h"
#include "core/ui/layout_kit.h"
#include "core/ui/line_icon_painter.h"
#include "core/widgets/barcode_scanner_widget.h"
#include "core/widgets/circle_avatar_widget.h"
#include "core/widgets/picture_cache.h"
#include "core/widgets/picture_url.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/l10n/s.h"
#include "products/logic/product_providers.h"
#include "reports/logic/combo_report.h"
#include "reports/ui/list_report_support.h"

#include <QBrush>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::reports {

namespace {

// The single export sits at position 0, the index the constructor gives to setExportRun.
ReportScreenSpec comboSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("comboReport");
    spec.title = s.comboReport();
    spec.right = QStringLiteral("products.read");
    spec.search = ReportScreenSpec::Search::AsTyped;
    spec.searchHint = s.searchH();
    spec.exports = {ReportScreenSpec::pdfReport(QStringLiteral("comboReportPdf"), QStringLiteral("products.read"),
                                                s.listIsEmpty())};
    return spec;
}

// In logical pixels; the table's icon size uses it too, so avatars are shown at the size they are
// drawn.
constexpr int kAvatar = 40;

// A 40 x 40 circle: the picture cropped to it, or the name's initials on the pale ground.
QIcon avatarIcon(const QImage& picture, const QString& name)
{
    // Twice the pixels for sharp display on dense screens: the pixmap is 80 x 80, yet after
    // setDevicePixelRatio the painter works in 0 to 40.
    const qreal ratio = 2;
    QPixmap pixmap(int(kAvatar * ratio), int(kAvatar * ratio));
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, so without this the corners outside the circle could
    // show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle(0, 0, kAvatar, kAvatar);
    QPainterPath clip;
    clip.addEllipse(circle);
    // Set before the branch, so the picture and the pale ground are both cut to the circle.
    painter.setClipPath(clip);
    if (!picture.isNull()) {
        // Scales until the shorter side fills the square, then takes the centre. A 400 x 200
        // picture becomes 160 x 80, and middle starts at x = (160 - 80) / 2 = 40, y = 0, so
        // nothing is distorted.
        const QImage square = picture.scaled(QSize(kAvatar, kAvatar) * ratio, Qt::KeepAspectRatioByExpanding,
                                             Qt::SmoothTransformation);
        const QRect middle((square.width() - int(kAvatar * ratio)) / 2, (square.height() - int(kAvatar * ratio)) / 2,
                           int(kAvatar * ratio), int(kAvatar * ratio));
        painter.drawImage(circle, square, middle);
    } else {
        painter.fillRect(circle, QColor(0xFE, 0xF0, 0xF1));
        QFont font;
        font.setPixelSize(15);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x24, 0x36, 0x42));
        painter.drawText(circle, Qt::AlignCenter, CircleAvatarWidget::initials(name));
    }
    // Painting has to be finished before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

// A scan frame: four corner brackets and a line across the middle.
QIcon scanIcon()
{
    const QPen pen = ui::lineIconPen(QColor(0x24, 0x36, 0x42), 2);
    return QIcon(ui::paintLineIcon(22, 2, 22, pen, ui::GridFit::PlacePoints, [](ui::LineIconPainter& icon) {
        const qreal a = 2, b = 20, arm = 6;
        for (const QPointF& corner : {QPointF(a, a), QPointF(b, a), QPointF(a, b), QPointF(b, b)}) {
            // Each arm points inwards from its corner: at (20, 2) dx is -6 and dy is 6, giving
            // lines to (14, 2) and (20, 8). The exact comparison holds because the coordinates are
            // copies of a and b.
            const qreal dx = corner.x() == a ? arm : -arm;
            const qreal dy = corner.y() == a ? arm : -arm;
            icon.line(corner, corner + QPointF(dx, 0));
            icon.line(corner, corner + QPointF(0, dy));
        }
        icon.line({6, 11}, {16, 11});
    }));
}

// An empty address stands for "no picture"; productIcon tests for it before touching the cache.
QUrl pictureUrl(const products::Product& product)
{
    return product.productPicture && !product.productPicture->isEmpty()
               ? serverPictureUrl(*product.productPicture, APIConfig::domain())
               : QUrl();
}

} // namespace

ComboReportScreen::ComboReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, comboSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 0, 0, 0});
    // The order of these titles is the column numbering that cell switches on.
    m_table = new ReportTable({s.product(), s.type(), s.stock(), s.salePrice()}, ReportTable::RowHeight::Default, page);
    m_table->setObjectName(QStringLiteral("comboTable"));
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setMinimumHeight(400);
    m_table->setStyleSheet(QStringLiteral(
        "QTableView { border: 1px solid #E2E8F0; border-radius: 20px; background: white;"
        " alternate-background-color: #F8FAFC; color: #1E293B; }"
        "QHeaderView::section { background: #F8FAFC; color: #475569; font-size: 13px; font-weight: 700;"
        " border: none; padding: 0 10px; min-height: 56px; }"));
    m_table->horizontalHeader()->setMinimumHeight(56);
    m_table->rows()->setHeaderAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setIconSize(QSize(kAvatar, kAvatar));
    // Leaves 10 pixels above and below the 40 pixel avatar.
    m_table->verticalHeader()->setDefaultSectionSize(60);
    m_table->setCursor(Qt::PointingHandCursor);
    connect(m_table, &ReportTable::rowClicked, this, &ComboReportScreen::openRow);
    column->addWidget(m_table, 1);
    m_pictures = new PictureCache(this);

    auto* scan = new QToolButton(this);
    scan->setObjectName(QStringLiteral("comboScan"));
    scan->setToolTip(QStringLiteral("Scan Barcode"));
    scan->setIcon(scanIcon());
    scan->setIconSize(QSize(22, 22));
    scan->setFixedSize(48, 48);
    scan->setCursor(Qt::PointingHandCursor);
    scan->setStyleSheet(QStringLiteral("QToolButton { background: #FEF0F1; border: none; border-radius: 10px; }"
                                       "QToolButton:hover, QToolButton:focus { border: 1px solid #243642; }"));
    // The returned task is dropped; the coroutine starts at once and carries on without it, so it
    // has to guard itself against the screen's destruction.
    connect(scan, &QToolButton::clicked, this, [this] { scanCode(); });
    addBesideSearch(scan);
    m_empty = new QLabel(page);
    m_empty->setObjectName(QStringLiteral("comboEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; color: black; padding: 60px 0;"));
    // Shares the column with the table; showState makes just one of the two visible.
    column->addWidget(m_empty);
    setDataPage(page);

    setExportRun(0, [this] { exportPdf(); });
    // Retry reads the list again.
    bindList(products::productProvider);
    // Comes after all building and binding, because showState needs the table, the label and the
    // picture cache.
    start();
}

ComboReportScreen::~ComboReportScreen() = default;

QStringList ComboReportScreen::shownNames() const
{
    QStringList names;
    for (qsizetype i : m_shown)
        names << m_products.at(i).productName.value_or(QStringLiteral("N/A"));
    return names;
}

void ComboReportScreen::showState()
{
    // Without a list to show, the previous products and rows stay untouched.
    const auto read = readShown(products::productProvider);
    if (!read)
        return;
    m_products = *read;
    // Holds positions in m_products, so the two are always replaced together; a new product list
    // with old positions would show the wrong products or run out of range.
    m_shown = filterCombos(m_products, searchText());
    const S& s = S::of(this);
    m_money = orvella::currency();
    // The table gets a count and a callback, not copies: cell reads m_products and m_shown at the
    // moment it is asked.
    m_table->setRows(int(m_shown.size()), [this](int row, int column, int role) { return cell(row, column, role); });
    m_table->setVisible(!m_shown.empty());
    m_empty->setVisible(m_shown.empty());
    // With no search text the message invites adding a product, even if the list holds products of
    // other types.
    m_empty->setText(searchText().isEmpty() ? s.addProduct() : s.noProductMatchYourSearch());
    // Looks at the whole list, not m_shown, because the PDF ignores the search: a search without
    // hits must not make the export count as empty.
    bool anyCombo = false;
    for (const products::Product& product : m_products)
        anyCombo = anyCombo || isComboProduct(product);
    setExportsAvailable(business() != nullptr && permitted(), !anyCombo);
}

QVariant ComboReportScreen::cell(int row, int column, int role)
{
    if (row < 0 || row >= int(m_shown.size()))
        return {};
    const products::Product& product = m_products.at(m_shown.at(std::size_t(row)));
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case 0:
            return product.productName.value_or(QStringLiteral("N/A"));
        // Type and stock deliberately share one case: both columns show the word for combo.
        case 1:
        case 2:
            return S::of(this).combo();
        case 3:
            // A missing price reads as the currency followed by 0.
            return m_money + (product.productSalePrice ? product.productSalePrice->toString() : QStringLiteral("0"));
        default:
            return {};
        }
    case Qt::DecorationRole:
        // Only the name column asks for an icon, so a picture is requested no earlier than the
        // view wants to draw its row.
        return column == 0 ? QVariant(productIcon(product)) : QVariant();
    case Qt::TextAlignmentRole:
        return column > 0 ? QVariant(Qt::Alignment(Qt::AlignCenter)) : QVariant();
    case Qt::ForegroundRole:
        if (column == 1)
            return QBrush(QColor(0x4B, 0x55, 0x63));
        if (column == 2)
            return QBrush(QColor(0x00, 0xB2, 0x43));
        return {};
    default:
        return {};
    }
}

// Returns at once with what is at hand: the picture if the cache has it, otherwise the initials,
// starting the fetch on the way.
QIcon ComboReportScreen::productIcon(const products::Product& product)
{
    const QString name = product.productName.value_or(QString());
    const QUrl url = pictureUrl(product);
    const bool known = !url.isEmpty() && m_pictures->has(url);
    // The view asks again on every repaint; m_asked keeps that to one request per address.
    if (!url.isEmpty() && !known && !m_asked.contains(url)) {
        m_asked.insert(url);
        QPointer<ComboReportScreen> self(this);
        m_pictures->request(url, this, [self](const QImage&) {
            // The image itself is not used here. Refreshing the column makes the view call
            // productIcon again, which now finds the picture in the cache.
            if (self)
                self->m_table->rows()->columnChanged(0);
        });
    }
    // The prefixes keep the two kinds of icon apart, so a product moves from its "name:" entry to
    // its "picture:" entry once the picture is there. Products with the same name share one
    // initials icon, which is the same drawing anyway.
    const QString key = known ? QStringLiteral("picture:") + url.toString() : QStringLiteral("name:") + name;
    auto found = m_icons.constFind(key);
    if (found == m_icons.constEnd())
        found = m_icons.insert(key, avatarIcon(known ? m_pictures->known(url) : QImage(), name));
    return *found;
}

void ComboReportScreen::openRow(int row)
{
    if (row < 0 || row >= int(m_shown.size()))
        return;
    const products::Product& product = m_products.at(m_shown.at(std::size_t(row)));
    // The hook is optional and may also return null; both cases lead to the placeholder, titled
    // with the product's name or a general title.
    QWidget* page = m_hooks.productDetails ? m_hooks.productDetails(product) : nullptr;
    if (!page)
        page = reportPlaceholder(m_hooks, product.productName.value_or(S::of(this).productDetails()));
    pushReportPage(this, page);
}

QCoro::Task<void> ComboReportScreen::scanCode()
{
    // The button stays clickable while the coroutine is suspended, so the flag stops a second
    // scanner from opening.
    if (m_scanning)
        co_return;
    m_scanning = true;
    // The screen can be destroyed during the wait; after co_await, members are reached only
    // through this pointer.
    QPointer<ComboReportScreen> self(this);
    auto* camera = context().service<CameraFrames>(QString::fromLatin1(channels::cameraFrames));
    auto scanning = showBarcodeScanner(this, camera, [self](const QString& code) {
        // The table narrows to the code at once.
        if (self)
            self->setSearchText(code);
    });
    co_await scanning;
    if (self)
        self->m_scanning = false;
}

void ComboReportScreen::exportPdf()
{
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record)
        return;
    // Gathered from m_products in list order, so the current search has no effect on the document.
    QList<products::Product> combos;
    for (const products::Product& product : m_products) {
        if (isComboProduct(product))
            combos.append(product);
    }
    exportReportPdf(*services, this, comboPdfSpec(combos), reportBusiness(*record), QString::fromLatin1(kComboFileWord));
}

} // namespace orvella::reports
