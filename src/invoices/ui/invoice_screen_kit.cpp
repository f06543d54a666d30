/*
 * Builds what the invoice screens share: money texts, styled labels and buttons, the logo and
 * picture widget, the receipt's closing texts and the scrolling page with its button bar. A
 * picture, whether it comes from the network or from the resources, ends in setImage, which stores
 * it, asks for a repaint and reports the outcome through loaded; fitting, cropping and tinting
 * happen later, at paint time. invoicePage takes a build function instead of a finished widget,
 * because the content is thrown away and made again when the language changes. Widgets made here
 * without a parent get one when the caller puts them in a layout.
 */
#include "invoices/ui/invoice_screen_kit.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"
#include "core/session/business_information_model.h"
#include "core/ui/layout_kit.h"
#include "core/ui/resources_once.h"
#include "invoices/logic/invoice_texts.h"
#include "core/navigation/navigator.h"
#include "core/shell/global_popup.h"
#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/session/session.h"
#include "core/widgets/picture_url.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>

// Outside every namespace, as the resource system asks.
static void initInvoiceScreenResources()
{
    // Makes the compiled-in images reachable even when they are linked from a static library,
    // where they would not register themselves.
    Q_INIT_RESOURCE(invoice_screens);
}

namespace orvella::invoices::screen_kit {

using namespace Qt::StringLiterals;

QString money(double value)
{
    return currency() + formatPointNumber(value);
}

QString groupedMoney(double value)
{
    return currency() + formatPointNumber(value, true);
}

QString spacedMoney(double value)
{
    return currency() + u' ' + formatPointNumber(value);
}

QString plainMoney(const JsonNumber& value)
{
    return currency() + u' ' + value.toString();
}

bool englishLanguage()
{
    // Compares only the beginning, so "en" and "en_US" both count as English.
    return S::localeName().startsWith(QLatin1String("en"));
}

QLabel* label(const QString& text, qreal pixelSize, int weight, const QColor& color, const QString& name,
              QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont font = l->font();
    // A font's pixel size must be above zero: 12.5 becomes 13, while 0.3 would round to 0 and is
    // raised to 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    // Record texts such as notes are shown letter for letter; with automatic detection, a text
    // containing "<b>" could be rendered as markup.
    l->setTextFormat(Qt::PlainText);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QFrame* divider(bool dashed, QWidget* parent)
{
    auto* line = new QFrame(parent);
    // The solid line is the background of a frame 1 pixel high; the dashed one is a top border,
    // drawn in a frame of 2.
    line->setFixedHeight(dashed ? 2 : 1);
    line->setStyleSheet(dashed ? QStringLiteral("border-top: 1px dashed #94A3B8; background: transparent;")
                               : QStringLiteral("background: #E2E8F0; border: none;"));
    return line;
}

namespace {

// A push button of the invoice pages: 42 high at least, pointing-hand, drawn by styleSheet.
QPushButton* pageButton(const QString& text, const QString& name, const QString& styleSheet, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(42);
    button->setStyleSheet(styleSheet);
    return button;
}

} // namespace

QPushButton* filledButton(const QString& text, const QColor& color, const QString& name, QWidget* parent)
{
    // color.name() yields #RRGGBB, so any transparency of the colour is dropped. The hover shade
    // is the same colour with its brightness divided by 1.15.
    return pageButton(text, name,
                      QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                                     " padding: 0 18px; font-weight: 600; }"
                                     "QPushButton:hover { background: %2; }")
                          .arg(color.name(), color.darker(115).name()),
                      parent);
}

QPushButton* outlinedButton(const QString& text, const QString& name, QWidget* parent)
{
    return pageButton(text, name,
                      QStringLiteral("QPushButton { background: white; color: #1E293B; border: 1px solid #CBD5E1;"
                                     " border-radius: 8px; padding: 0 18px; font-weight: 600; }"
                                     "QPushButton:hover { background: #F1F5F9; }"),
                      parent);
}

QUrl businessPictureUrl(const QString& path)
{
    // Without this check an empty path would give the bare server root, which is a valid address
    // but no picture.
    if (path.isEmpty())
        return {};
    // The two parts are joined as they stand, with no slash put between them.
    const QUrl url(APIConfig::domain() + path);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

InvoicePicture::InvoicePicture(QSize size, Fit fit, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
    , m_fit(fit)
{
    setFixedSize(size);
}

void InvoicePicture::load(const QUrl& url)
{
    // Kept before the picture arrives, so source() tells what was asked for even when loading
    // fails.
    m_source = url;
    if (url.isEmpty()) {
        // This clears the picture and emits loaded(false) before load returns, so a listener must
        // be connected beforehand.
        setImage({});
        return;
    }
    fetchPicture(threadNetworkManager(), url, this, [this](const QImage& image) { setImage(image); });
}

void InvoicePicture::setResource(const QString& path)
{
    // The path starts with a colon, so ":/a.png" becomes "qrc:/a.png".
    m_source = QUrl(QStringLiteral("qrc") + path);
    if (!path.endsWith(QLatin1String(".svg"))) {
        setImage(QImage(path));
        return;
    }
    // Drawn at twice the box so that it stays sharp on dense screens.
    QSvgRenderer renderer(path);
    // Stays null when the SVG cannot be read, which setImage then reports as loaded(false).
    QImage image;
    if (renderer.isValid()) {
        // A box of 70 × 70 gives an image of 140 × 140 pixels. A new QImage holds undefined
        // pixels, hence the transparent fill before drawing.
        image = QImage(m_size * 2, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
    }
    setImage(image);
}

void InvoicePicture::setImage(const QImage& image)
{
    m_image = image;
    update();
    // For resources and empty addresses this fires inside the call that set them; whoever connects
    // later has to ask hasPicture() instead.
    Q_EMIT loaded(!image.isNull());
}

// Scales the picture around the centre of the box. With a 200 × 100 picture in a 70 × 70 box,
// Contain draws 70 × 35, starting 17.5 from the top; Circle and Cover draw 140 × 70, starting at
// -35, and the clip cuts 35 off each side.
void InvoicePicture::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    QImage image = m_image;
    if (m_tint) {
        // SourceIn takes the tint's colour and the picture's alpha, so the image needs an alpha
        // channel. A fully opaque picture turns into a plain rectangle of the tint. Only the local
        // copy is painted over; m_image keeps its own colours.
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), *m_tint);
    }
    const QSizeF source = image.size();
    if (m_fit == Fit::Contain) {
        const QSizeF drawn = source.scaled(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
        painter.drawImage(target, image);
        return;
    }
    // Cover: the picture fills the box, its overflow cut away.
    const QSizeF drawn = source.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    if (m_fit == Fit::Circle) {
        QPainterPath circle;
        // The ellipse follows the box, so it is a true circle only when the box is square.
        circle.addEllipse(box);
        painter.setClipPath(circle);
    } else {
        painter.setClipRect(box);
    }
    painter.drawImage(target, image);
}

// The width wanted for one single row. A gap is counted after each widget, the last included:
// widths 50 and 60 with a gap of 8 give 126. Without widgets the hint is 0 × 0.
QSize WrapRow::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (QWidget* w : widgets()) {
        width += w->sizeHint().width() + gap();
        height = qMax(height, w->sizeHint().height());
    }
    return { width, height };
}

QSize WrapRow::minimumSizeHint() const
{
    // A minimum width of 0 lets the row be squeezed until its widgets wrap; the minimum height is
    // what the present width needs, with at least 1 assumed for the width.
    return { 0, heightForWidth(qMax(1, width())) };
}

QLabel* chip(const QString& text, const QColor& color, const QString& name, QWidget* parent)
{
    auto* l = label(text, 12, 500, color, name, parent);
    QColor fill = color;
    // The text keeps the full colour that label put in the palette, and only the background is
    // thinned: kGreen gives a fill of 22, 163, 74 at about 0.1 opacity.
    fill.setAlphaF(0.1f);
    l->setStyleSheet(QStringLiteral("QLabel { background: rgba(%1,%2,%3,%4); border-radius: 10px; padding: 3px 10px; }")
                         .arg(fill.red())
                         .arg(fill.green())
                         .arg(fill.blue())
                         .arg(fill.alphaF()));
    return l;
}

InvoicePicture* buildInvoiceLogo(QWidget* parent)
{
    return new InvoicePicture(QSize(70, 70), InvoicePicture::Fit::Circle, parent);
}

QFrame* box(const QString& name, const QString& fill, const QString& border, int radius, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    // The "#name" selector keeps the fill and border off the widgets inside, so name must not be
    // empty. border is only a colour: "#E2E8F0" becomes "1px solid #E2E8F0".
    frame->setStyleSheet(QStringLiteral("#%1 { background: %2; border: %3; border-radius: %4px; }")
                             .arg(name, fill, border.isEmpty() ? QStringLiteral("none") : u"1px solid "_s + border)
                             .arg(radius));
    return frame;
}

QDateTime shownDateTime(const std::optional<QString>& text, const AppContext& context)
{
    if (const auto parsed = parseServerDate(text))
        return *parsed;
    // The clock service of the context goes before the system time, which serves only when no such
    // service is there.
    auto* clock = context.service<Clock>(QString::fromLatin1(channels::clock));
    return clock ? clock->now() : QDateTime::currentDateTime();
}

InvoicePicture* businessLogo(const QString& path, const LogoLook& look, const QString& name)
{
    InvoicePicture* logo = nullptr;
    if (path.endsWith(QLatin1String(".svg"))) {
        logo = new InvoicePicture(look.svgSize, look.svgFit);
        logo->load(businessPictureUrl(path));
    } else {
        logo = new InvoicePicture(look.pictureSize, look.pictureFit);
        // An empty path does not end in ".svg", so it always lands in this branch. A path whose
        // address businessPictureUrl refuses shows nothing; it does not fall back to the
        // application's logo.
        if (path.isEmpty())
            logo->setResource(appLogoResource());
        else
            logo->load(businessPictureUrl(path));
    }
    logo->setObjectName(name);
    return logo;
}

void addReceiptClosing(QBoxLayout* column, const BusinessInfoData& business, const QString& prefix,
                       const std::function<QLabel*(const QString&, const QString&, Qt::Alignment)>& line)
{
    if (isOn(business.showNote))
        column->addWidget(line(textOf(business.noteLabel) + QStringLiteral(": ") + textOf(business.note),
                               prefix + QStringLiteral("Note"), Qt::AlignHCenter));
    if (isOn(business.showGratitudeMsg)) {
        QLabel* thanks = line(textOf(business.gratitudeMessage), prefix + QStringLiteral("Gratitude"), Qt::AlignHCenter);
        // The cap is measured with the font that line has already set: a line spacing of 16 allows
        // 3 × 16 + 2 = 50 pixels.
        thanks->setMaximumHeight(thanks->fontMetrics().lineSpacing() * 3 + 2);
        column->addWidget(thanks);
    }
    if (isOn(business.showInvoiceScannerLogo)) {
        auto* scanner = new InvoicePicture(QSize(120, 120), InvoicePicture::Fit::Contain);
        scanner->setObjectName(prefix + QStringLiteral("Scanner"));
        // The picture's fixed size reserves its 120 × 120 place even while nothing is loaded.
        scanner->load(businessPictureUrl(textOf(business.invoiceScannerLogo)));
        column->addWidget(scanner, 0, Qt::AlignHCenter);
    }
    // The credit has no switch; it appears as soon as one of its two fields is set.
    if (business.developByLevel || business.developBy)
        column->addWidget(line(textOf(business.developByLevel) + u' ' + textOf(business.developBy),
                               prefix + QStringLiteral("Credit"), Qt::AlignHCenter));
}

QString appLogoResource()
{
    // Registration has to come before the path is used, so take the path from here instead of
    // writing it out elsewhere.
    ui::registerResourcesOnce<&initInvoiceScreenResources>();
    return QStringLiteral(":/invoices/images/app_logo.svg");
}

QHBoxLayout* invoicePage(QWidget* page, const std::function<QWidget*()>& build, int maxWidth,
                         state::ProviderContainer* offlineCover)
{
    // A plain child widget paints its palette's window colour only with this switched on.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(0xFFF1F5F9));
    page->setPalette(palette);
    auto* outer = ui::column(page, {0, 0, 0, 0});
    auto* body = new QWidget;
    if (offlineCover)
        outer->addWidget(new GlobalPopup(body, *offlineCover, page));
    else
        outer->addWidget(body);
    auto* column = ui::column(body, {0, 0, 0, 0}, 0);

    auto* scroll = ui::scrollArea(body, QStringLiteral("invoiceScroll"));
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("invoiceHolder"));
    // The content takes the width it may have, up to maxWidth, centred, at the top.
    auto* rows = ui::column(holder, {16, 16, 16, 16});
    auto* centre = new QHBoxLayout;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("invoiceContent"));
    content->setMaximumWidth(maxWidth);
    auto* slot = ui::column(content, {0, 0, 0, 0});
    // Everything shown is made anew in the language of the moment.
    l10n::followLanguage(content, [slot, build] {
        while (QLayoutItem* item = slot->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        slot->addWidget(build());
    });
    // With weights of 1, 1000 and 1 the content takes nearly the whole width until it reaches
    // maxWidth; the rest then goes to the sides. In 1000 pixels with a maxWidth of 600, about 200
    // remain on either side.
    centre->addStretch(1);
    centre->addWidget(content, 1000);
    centre->addStretch(1);
    rows->addLayout(centre);
    rows->addStretch(1);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);

    // The bar scrolls sideways when its buttons do not fit.
    auto* sideways = ui::scrollArea(body, QStringLiteral("invoiceActionScroll"));
    sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideways->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("invoiceActionBar"));
    bar->setStyleSheet(QStringLiteral("#invoiceActionBar { background: white; border-top: 1px solid #E2E8F0; }"));
    auto* buttons = ui::row(bar, {16, 10, 16, 10}, 10);
    sideways->setWidget(bar);
    sideways->setFixedHeight(76); // the buttons, their margins and room for the scroll bar
    column->addWidget(sideways);
    return buttons;
}

void closePages(QWidget* page, int count)
{
    // Looked up once, before the first pop, since page may itself be among the pages that close.
    auto* navigator = navigation::Navigator::of(page);
    if (!navigator)
        return;
    for (int i = 0; i < count; ++i) {
        // A refused pop ends the loop, so a count larger than the stack does no harm; a count of
        // zero or less closes nothing.
        if (!navigator->pop())
            break;
    }
}

} // namespace orvella::invoices::screen_kit
