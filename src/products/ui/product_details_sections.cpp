/*
 * Turns a Product into the cards of its details page: the hero, the tile sections and the batch
 * and component lists. The section functions keep no state and return widgets without a parent, so
 * the caller places them and builds new ones when the product changes. Tile sections fill a
 * BatchTileWrap through addTile(), list sections collect listRow() frames for listContent(), and
 * both end in sectionContainer(), which supplies frame and heading. Two callbacks remain after
 * building: the picture arriving for the hero and the click on a batch's menu button.
 */
#include "products/ui/product_details_sections.h"

#include "core/l10n/s.h"
#include "core/net/api_config.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/picture_cache.h"
#include "core/widgets/picture_url.h"
#include "products/stock/logic/stock_rules.h"
#include "products/ui/batch_tiles.h"
#include "products/ui/product_details_values.h"
#include "products/ui/widgets/product_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::products::details_sections {

namespace {

constexpr int kTileWidth = 220;

QLabel* text(const QString& value, int size, int weight, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(value, parent);
    // Border and background are switched off so that a style rule of the surrounding card does not
    // show around the text. The arguments fill %1 to %3 in turn: colour, pixel size, weight.
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;"
                       " border: none;")
            .arg(color.name())
            .arg(size)
            .arg(weight));
    return label;
}

// A bordered card with an icon, a title, a divider and the content.
QWidget* sectionContainer(const QString& name, style::Icon icon, const QString& title, QWidget* content,
    QLabel** titleLabel = nullptr)
{
    auto* card = style::card(name);
    auto* column = ui::column(card, {18, 14, 18, 16}, 10);
    auto* head = ui::row(nullptr, 8);
    auto* glyph = new QLabel(card);
    glyph->setPixmap(style::pixmap(icon, ui::role::kAccent, 20));
    glyph->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    auto* heading = text(title, 16, 700, ui::role::kInk, card);
    // Hands the heading out to callers that give it an object name of their own.
    if (titleLabel)
        *titleLabel = heading;
    head->addWidget(glyph);
    head->addWidget(heading, 1);
    column->addLayout(head);
    column->addWidget(ui::divider(card));
    content->setParent(card);
    column->addWidget(content);
    return card;
}

// A tile of a section, named by its label ("tile-SKU / Code").
void addTile(BatchTileWrap* tiles, const QString& label, const QString& value, bool highlight = false)
{
    // The object name is built from the shown label, so where that comes from S it changes with
    // the language.
    tiles->add(new BatchInfoTile(QStringLiteral("tile-") + label, label, value, kTileWidth, highlight));
}

// Reads a name out of a reference that may be absent: nameOf(product.brand, &Brand::brandName)
// gives N/A without a brand and otherwise leaves an unset name to orNotAvailable().
QString nameOf(const auto& reference, const auto member)
{
    return reference ? orNotAvailable((*reference).*member) : QStringLiteral("N/A");
}

QLabel* pill(const QString& name, const QString& value, const QColor& color, QWidget* parent)
{
    auto* label = style::badge(value, color, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// pictures may be null; the placeholder then stays. Badges and banner appear when their data is
// there, while the name and the unit have fallback texts, so a sparse product still gets a
// complete card.
QWidget* heroCard(const Product& product, const QString& currency, PictureCache* pictures)
{
    const S& s = S::current();
    auto* card = style::card(QStringLiteral("productHero"));
    auto* column = ui::column(card, {14, 14, 14, 16}, 12);

    // The picture, fitted without cropping, or the placeholder.
    auto* picture = new QLabel(card);
    picture->setObjectName(QStringLiteral("heroPicture"));
    picture->setFixedHeight(220);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 12px; border: none;").arg(ui::role::kSurface.name()));
    // Set first, so it remains when the product has no picture or the request brings a null image.
    picture->setPixmap(style::pixmap(style::Icon::Box, ui::tint(ui::role::kMuted, 0.5), 72));
    if (product.productPicture && !product.productPicture->isEmpty() && pictures) {
        const QUrl url = serverPictureUrl(*product.productPicture, APIConfig::domain());
        // The answer can arrive after the content has been rebuilt and this label deleted, which
        // empties the QPointer.
        QPointer<QLabel> target(picture);
        // The size is read when the picture arrives, as the label's width depends on the layout. A
        // label 332 wide and 220 high leaves a box of 316 by 204, so an 800 by 800 picture becomes
        // 204 by 204.
        pictures->request(url, picture, [target](const QImage& image) {
            if (target && !image.isNull())
                target->setPixmap(
                    QPixmap::fromImage(image.scaled(QSize(target->width() - 16, target->height() - 16),
                        Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        });
    }
    column->addWidget(picture);

    auto* name = text(
        product.productName.value_or(QStringLiteral("Unnamed Product")), 20, 700, ui::role::kInk, card);
    name->setObjectName(QStringLiteral("heroName"));
    name->setWordWrap(true);
    column->addWidget(name);

    auto* badges = new BatchTileWrap(8, card);
    badges->setObjectName(QStringLiteral("heroBadges"));
    // A badge needs both the reference and its name. It starts without a parent and is handed to
    // the wrap by add().
    if (product.category && product.category->categoryName)
        badges->add(pill(
            QStringLiteral("heroCategory"), *product.category->categoryName, ui::role::kAccent, nullptr));
    if (product.brand && product.brand->brandName)
        badges->add(
            pill(QStringLiteral("heroBrand"), *product.brand->brandName, ui::role::kWarning, nullptr));
    if (product.unit && product.unit->unitName)
        badges->add(pill(QStringLiteral("heroUnit"), *product.unit->unitName, ui::role::kSuccess, nullptr));
    column->addWidget(badges);

    // The stock and its status; the total is a decimal ("2.5" is in stock).
    auto* stockPanel = new QFrame(card);
    stockPanel->setObjectName(QStringLiteral("heroStockPanel"));
    stockPanel->setStyleSheet(
        QStringLiteral("#heroStockPanel { background: %1; border-radius: 12px; border: none; }")
            .arg(ui::role::kSurface.name()));
    auto* stockRow = ui::row(stockPanel, {14, 10, 14, 10});
    auto* stockTexts = ui::column(nullptr, 2);
    stockTexts->addWidget(text(s.stock(), 12, 500, ui::role::kMuted, stockPanel));
    const QString unit
        = product.unit && product.unit->unitName ? *product.unit->unitName : QStringLiteral("Units");
    auto* total = text(plainNumber(product.stocksSumProductStock) + QLatin1Char(' ') + unit, 18, 700,
        detailsIsLow(product) ? ui::role::kDanger : ui::role::kSuccess, stockPanel);
    total->setObjectName(QStringLiteral("heroStock"));
    stockTexts->addWidget(total);
    stockRow->addLayout(stockTexts, 1);
    // The starting values are those of InStock, so its case has nothing to set. Without a default
    // label a compiler can warn when StockStatus gains a value that is not handled.
    QString status = QStringLiteral("In Stock");
    QColor statusColor = ui::role::kSuccess;
    switch (detailsStockStatus(product)) {
    case StockStatus::OutOfStock:
        status = QStringLiteral("Out of Stock");
        statusColor = ui::role::kDanger;
        break;
    case StockStatus::LowStock:
        status = QStringLiteral("Low Stock");
        statusColor = ui::role::kWarning;
        break;
    case StockStatus::InStock:
        break;
    }
    stockRow->addWidget(pill(QStringLiteral("heroStatus"), status, statusColor, stockPanel));
    column->addWidget(stockPanel);

    // No price means no banner at all, rather than one with an empty amount.
    if (const std::optional<JsonNumber> price = bannerSalePrice(product)) {
        auto* banner = new QFrame(card);
        banner->setObjectName(QStringLiteral("heroBanner"));
        banner->setStyleSheet(
            QStringLiteral("#heroBanner { border-radius: 12px; border: none; background:"
                           " qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2); }")
                .arg(ui::role::kAccent.name(), ui::role::kAccent.darker(150).name()));
        auto* row = ui::row(banner, {14, 12, 14, 12});
        row->addWidget(text(s.mrpOrSalePrice(), 13, 600, Qt::white, banner), 1);
        auto* amount = text(detailsAmount(currency, price), 18, 800, Qt::white, banner);
        amount->setObjectName(QStringLiteral("heroBannerPrice"));
        row->addWidget(amount);
        column->addWidget(banner);
    }
    column->addStretch(1);
    return card;
}

QWidget* generalInfoSection(const Product& product)
{
    const S& s = S::current();
    auto* tiles = new BatchTileWrap;
    const Stock* first = product.firstStock();
    addTile(tiles, QStringLiteral("SKU / Code"), orNotAvailable(product.productCode));
    addTile(tiles, QStringLiteral("HSN Code"), orNotAvailable(product.productManufacturer));
    addTile(tiles, s.brand(), nameOf(product.brand, &Brand::brandName));
    addTile(tiles, s.model(), nameOf(product.productModel, &ProductModel::name));
    addTile(tiles, s.units(), nameOf(product.unit, &Unit::unitName));
    addTile(tiles, s.warehouse(),
        first && first->warehouse ? orNotAvailable(first->warehouse->name) : QStringLiteral("N/A"));
    // Without a rack (or its name) the rack tile shows the shelf.
    const QString shelf = product.shelf ? orNotAvailable(product.shelf->name) : QStringLiteral("N/A");
    // With no rack name and a shelf called A1 both tiles read A1; with neither rack nor shelf both
    // read N/A.
    addTile(tiles, s.rack(), product.rack && product.rack->name ? *product.rack->name : shelf);
    addTile(tiles, s.shelf(), shelf);
    addTile(tiles, s.lowStockAlert(), plainNumber(product.alertQty));
    return sectionContainer(
        QStringLiteral("generalInfoSection"), style::Icon::Box, QStringLiteral("Product Information"), tiles);
}

// Margin and sale price come from the first batch, or else from the product. Wholesale and dealer
// price have no such fallback, so without a batch they are passed on as absent.
QWidget* pricingAndTaxSection(const Product& product, const QString& currency)
{
    const S& s = S::current();
    auto* tiles = new BatchTileWrap;
    const Stock* first = product.firstStock();
    const DetailsCosts costs = detailsCosts(product);
    addTile(tiles, s.costExclusionTax(), detailsAmount(currency, costs.exclusive));
    addTile(tiles, s.costInclusionTax(), detailsAmount(currency, costs.inclusive));
    // The fallback goes field by field: a batch with a sale price but no margin shows its own
    // price beside the product's margin.
    const std::optional<JsonNumber> margin
        = first && first->profitPercent ? first->profitPercent : product.profitPercent;
    addTile(tiles, s.profitMargin() + QStringLiteral(" (%)"), plainNumber(margin) + QLatin1Char('%'));
    // The test asks whether a value is set, not whether it is above zero: a batch price of 0 is
    // shown even if the product's own price is 150.
    const std::optional<JsonNumber> sale
        = first && first->productSalePrice ? first->productSalePrice : product.productSalePrice;
    addTile(tiles, s.mrpOrSalePrice(), detailsAmount(currency, sale), true);
    addTile(tiles, s.wholeSalePrice(),
        detailsAmount(currency, first ? first->productWholeSalePrice : std::nullopt));
    addTile(
        tiles, s.dealerPrice(), detailsAmount(currency, first ? first->productDealerPrice : std::nullopt));
    addTile(tiles, s.taxType(), orNotAvailable(product.vatType));
    addTile(tiles, s.tax(),
        detailsAmount(currency, product.vatAmount) + QStringLiteral(" (")
            + plainNumber(product.vat ? product.vat->rate : std::nullopt) + QStringLiteral("%)"));
    return sectionContainer(
        QStringLiteral("pricingSection"), style::Icon::Tag, QStringLiteral("Pricing, Stock & Tax"), tiles);
}

// The dates are those of the first batch alone; warranty and guarantee belong to the product.
QWidget* datesAndWarrantySection(const Product& product)
{
    const S& s = S::current();
    auto* tiles = new BatchTileWrap;
    const Stock* first = product.firstStock();
    addTile(tiles, s.manufactureDate(), detailsDate(first ? first->mfgDate : std::nullopt));
    addTile(tiles, s.expiredDate(), detailsDate(first ? first->expireDate : std::nullopt));
    const auto& info = product.warrantyGuaranteeInfo;
    // Duration and unit go in as a pair. A product without the info record passes both as absent,
    // so warrantyText() meets a missing record and missing fields as the same case.
    addTile(tiles, s.warranty(),
        warrantyText(info ? info->warrantyDuration : std::nullopt, info ? info->warrantyUnit : std::nullopt));
    addTile(tiles, s.guarantee(),
        warrantyText(
            info ? info->guaranteeDuration : std::nullopt, info ? info->guaranteeUnit : std::nullopt));
    return sectionContainer(
        QStringLiteral("datesSection"), style::Icon::Pdf, QStringLiteral("Dates & Warranty Info"), tiles);
}

namespace {

// One row of a list section: name and line on the left, amount and badge on the right.
QFrame* listRow(const QString& prefix, int position, const QString& name, const QString& line,
    const QString& price, QLabel* badge)
{
    auto* row = new QFrame;
    // Prefix and position name the row and its parts: "batch" and 0 give batchRow-0, batchName-0,
    // batchLine-0 and batchPrice-0. The badge is named by the caller, since its name differs by
    // list.
    const QString id = QStringLiteral("%1Row-%2").arg(prefix).arg(position);
    row->setObjectName(id);
    // The id doubles as the style selector, so background and border apply to this frame and not
    // to the labels in it.
    row->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                           .arg(id, ui::role::kSurface.name(), ui::role::kBorder.name()));
    auto* layout = ui::row(row, {14, 10, 10, 10}, 12);
    auto* texts = ui::column(nullptr, 3);
    auto* title = text(name, 14, 700, ui::role::kInk, row);
    title->setObjectName(QStringLiteral("%1Name-%2").arg(prefix).arg(position));
    auto* sub = text(line, 12, 400, ui::role::kMuted, row);
    sub->setObjectName(QStringLiteral("%1Line-%2").arg(prefix).arg(position));
    texts->addWidget(title);
    texts->addWidget(sub);
    layout->addLayout(texts, 1);
    auto* right = ui::column(nullptr, 4);
    auto* amount = text(price, 14, 700, ui::role::kAccent, row);
    amount->setObjectName(QStringLiteral("%1Price-%2").arg(prefix).arg(position));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(amount, 0, Qt::AlignRight);
    badge->setParent(row);
    right->addWidget(badge, 0, Qt::AlignRight);
    layout->addLayout(right);
    return row;
}

QWidget* listContent(const QList<QFrame*>& rows, const QString& emptyName, const QString& emptyText)
{
    auto* content = new QWidget;
    auto* column = ui::column(content, {0, 0, 0, 0}, 10);
    if (rows.isEmpty()) {
        auto* empty = style::centredText(emptyText, content);
        empty->setObjectName(emptyName);
        column->addWidget(empty);
    }
    for (QFrame* row : rows) {
        // The rows were made without a parent; content owns them from here.
        row->setParent(content);
        column->addWidget(row);
    }
    return content;
}

} // namespace

// menu receives the batch's index in product.stocks and the clicked button as an anchor. It is
// called on a click without a test, so it must not be empty.
QWidget* variantsSection(const Product& product, const QString& currency,
    const std::function<void(int position, QWidget* button)>& menu)
{
    const S& s = S::current();
    QList<QFrame*> rows;
    // A missing list is treated like an empty one: the title ends in (0) and the notice takes the
    // place of rows.
    const QList<Stock> batches = product.stocks.value_or(QList<Stock> {});
    for (qsizetype i = 0; i < batches.size(); ++i) {
        const Stock& batch = batches.at(i);
        const int position = int(i);
        const double stock = batch.quantity();
        // The text shows productStock, while the colour goes by quantity(): zero or less takes the
        // danger colour.
        auto* badge = pill(QStringLiteral("batchStock-%1").arg(i),
            s.stock() + QStringLiteral(": ") + plainNumber(batch.productStock),
            stock <= 0 ? ui::role::kDanger : ui::role::kSuccess, nullptr);
        // The fallback name counts from 1 and the object names from 0, so a first batch without a
        // name is "Variant 1" in batchRow-0.
        QFrame* row = listRow(QStringLiteral("batch"), position,
            batch.variantName.value_or(QStringLiteral("Variant %1").arg(i + 1)),
            s.batch() + QStringLiteral(": ") + orNotAvailable(batch.batchNo) + QStringLiteral(" \u2022 Exp: ")
                + orNotAvailable(batch.expireDate),
            detailsAmount(currency, batch.productSalePrice), badge);
        auto* more = ui::flatIconButton(style::icon(style::Icon::MoreVertical, ui::role::kInk),
            QStringLiteral("batchMenu-%1").arg(i), row);
        more->setFixedSize(32, 32);
        // The lambda copies menu, because the parameter is a reference that may be gone by the
        // time of the click. With the button as context the connection ends with it.
        QObject::connect(more, &QToolButton::clicked, more, [menu, position, more] { menu(position, more); });
        // Needs listRow() to keep a QHBoxLayout as the row's layout; another type would make the
        // cast null. The button lands right of the price and badge.
        qobject_cast<QHBoxLayout*>(row->layout())->addWidget(more);
        rows.append(row);
    }
    QLabel* title = nullptr;
    QWidget* section = sectionContainer(QStringLiteral("variantSection"), style::Icon::Layers,
        s.variationsProduct() + QStringLiteral(" (%1)").arg(batches.size()),
        listContent(rows, QStringLiteral("variantEmpty"), QStringLiteral("No variation stocks available.")),
        &title);
    title->setObjectName(QStringLiteral("variantSectionTitle"));
    return section;
}

// The data is nested: a component, its batch, the batch's product, and batch or product may be
// absent. Name and code come from the product; variant, batch number and price from the batch; the
// quantity from the component.
QWidget* comboSection(const Product& product, const QString& currency)
{
    const S& s = S::current();
    QList<QFrame*> rows;
    const QList<ComboProductComponent> components
        = product.comboProducts.value_or(QList<ComboProductComponent> {});
    for (qsizetype i = 0; i < components.size(); ++i) {
        const ComboProductComponent& component = components.at(i);
        const Stock* batch = component.stock ? &*component.stock : nullptr;
        const Product* inner = batch && batch->product ? batch->product.get() : nullptr;
        // A product "Tea" with the variant "Large" gives "Tea Large". Without a variant a space is
        // left at the end, which trimmed() removes below; without a batch the result is "Product".
        const QString name
            = (inner ? inner->productName.value_or(QStringLiteral("Product")) : QStringLiteral("Product"))
            + QLatin1Char(' ') + (batch ? batch->variantName.value_or(QString()) : QString());
        const QString line = s.code() + QStringLiteral(": ")
            + (inner ? orNotAvailable(inner->productCode) : QStringLiteral("N/A"))
            + QStringLiteral(" \u2022 ") + s.batchNo() + QStringLiteral(": ")
            + (batch ? orNotAvailable(batch->batchNo) : QStringLiteral("N/A"));
        auto* badge = pill(QStringLiteral("comboQty-%1").arg(i),
            s.qty() + QStringLiteral(": ") + plainNumber(component.quantity), ui::role::kMuted, nullptr);
        // The price is the batch's sale price as it stands, not multiplied by the quantity in the
        // badge.
        rows.append(listRow(QStringLiteral("combo"), int(i), name.trimmed(), line,
            detailsAmount(currency, batch ? batch->productSalePrice : std::nullopt), badge));
    }
    QLabel* title = nullptr;
    QWidget* section = sectionContainer(QStringLiteral("comboSection"), style::Icon::Box,
        s.comboProducts() + QStringLiteral(" (%1)").arg(components.size()),
        listContent(rows, QStringLiteral("comboEmpty"), QStringLiteral("No combo products included.")),
        &title);
    title->setObjectName(QStringLiteral("comboSectionTitle"));
    return section;
}

} // namespace orvella::products::details_sections
