/*
 * Lays out a sheet with a title bar, an optional round picture, a row for each detail pair and an
 * optional highlighted box, and opens it at the bottom of an overlay dialog. The content is built
 * once, in the sheet's constructor, so later changes to the options have no effect; only the
 * picture is replaced afterwards, when its download returns. The sheet does not close itself: it
 * emits closeRequested, which viewModalSheet connects to the dialog before opening it.
 */
#include "core/widgets/view_modal_sheet.h"

#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/line_icons.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/picture_url.h"
#include "core/widgets/rounded_card.h"
#include "core/widgets/widget_colors.h"
#include "core/widgets/widget_resources.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

namespace {

// The 90 x 90 round picture with a 2-pixel border.
class RoundPicture final : public QWidget
{
public:
    explicit RoundPicture(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("viewSheetPicture"));
        setFixedSize(90, 90);
        // Loaded first, so the circle has the icon to show until a picture arrives, or if none
        // does.
        _image.load(widget_resources::path(QStringLiteral("image_icon.svg")));
    }
    void setImage(const QImage& image)
    {
        // A null image means that no picture was obtained; the icon then stays instead of leaving
        // the circle empty.
        if (!image.isNull())
            _image = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Half of the 2-pixel pen falls outside its path, so the path is moved in by 1, which
        // makes the box 88 x 88 and keeps the border within the widget.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath circle;
        circle.addEllipse(box);
        // The clip is meant for the picture only; restore lifts it again, as it would cut off the
        // outer half of the border.
        painter.save();
        painter.setClipPath(circle);
        // Scaled to cover the circle: a 200 x 100 picture becomes 176 x 88 and loses 44 on each
        // side.
        const QSizeF shown = QSizeF(_image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(box.center() - QPointF(shown.width() / 2, shown.height() / 2), shown),
                          _image);
        painter.restore();
        painter.setPen(QPen(wc::kBorder, 2));
        painter.drawEllipse(box);
    }

private:
    QImage _image;
};

QFrame* divider(QWidget* parent, qreal thickness)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("viewSheetDivider"));
    // Heights are whole pixels, so 0.8 would be cut to 0 and the line would vanish; anything below
    // 1 is raised to 1.
    line->setFixedHeight(thickness < 1 ? 1 : static_cast<int>(thickness));
    line->setStyleSheet(QStringLiteral("background: %1;").arg(wc::kBorder.name()));
    return line;
}

} // namespace

// Parts appear from top to bottom in the order in which they are added to column. The widgets are
// children of body or of the box inside it and are deleted with the sheet; rows made with a null
// parent are taken over by column when they are added.
ViewDetailsSheet::ViewDetailsSheet(const QList<QPair<QString, QString>>& details,
                                   const ViewModalSheetOptions& options,
                                   QNetworkAccessManager* network, const QString& domain,
                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("viewDetailsSheet"));
    auto* outer = ui::column(this, {0, 12, 0, 0}, 0);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes body follow the viewport's width, so long values wrap; sideways scrolling is switched
    // off to match.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area, its viewport and body are all kept see-through, because the white surface
    // comes from paintEvent. Its corners reach 28 down, below the start of the scroll area, so an
    // opaque background would square them off.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* body = new QWidget(scroll);
    // Kept for sizeHint, since a QScrollArea limits its own hint and would not report the full
    // height of the content.
    _body = body;
    body->setStyleSheet(QStringLiteral("background: transparent;"));
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    auto* column = ui::column(body, {0, 0, 0, 24}, 0);

    auto* handle = new QFrame(body);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(wc::kBorder.name()));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addSpacing(8);

    auto* header = ui::row(nullptr, {24, 0, 16, 0});
    auto* info = new QLabel(QStringLiteral("i"), body);
    info->setFixedSize(32, 32);
    info->setAlignment(Qt::AlignCenter);
    info->setFont(wc::font(16, 700));
    info->setStyleSheet(QStringLiteral("color: %1; background: rgba(36, 54, 66, 26); border-radius: 8px;")
                            .arg(wc::kSidebar.name()));
    auto* title = new QLabel(options.title, body);
    title->setObjectName(QStringLiteral("viewSheetTitle"));
    title->setFont(wc::font(18, 700));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kOnSurface.name()));
    auto* close = new QToolButton(body);
    close->setObjectName(QStringLiteral("viewSheetClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setFixedSize(32, 32);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 16px; background: %1;"
                                        " color: %2; }")
                             .arg(wc::kBorder.name(), wc::kInk.name()));
    header->addWidget(info);
    header->addSpacing(10);
    // The stretch gives the title the spare width and so pushes the close button to the right
    // edge.
    header->addWidget(title, 1);
    header->addWidget(close);
    column->addLayout(header);
    connect(close, &QToolButton::clicked, this, &ViewDetailsSheet::closeRequested);

    auto* top = ui::row(nullptr, {24, 10, 24, 9});
    top->addWidget(divider(body, 1));
    column->addLayout(top);

    if (options.showImage) {
        column->addSpacing(8);
        auto* picture = new RoundPicture(body);
        column->addWidget(picture, 0, Qt::AlignHCenter);
        column->addSpacing(16);
        // A missing or blank address starts no request, and the circle keeps its icon.
        if (options.image && !options.image->trimmed().isEmpty()) {
            // The answer can come after the sheet has been closed; the QPointer is null once the
            // picture is deleted, so a late image is dropped.
            QPointer<RoundPicture> target = picture;
            // A null network falls back to the thread's manager and an empty domain to the
            // configured one, so callers may leave out both.
            fetchPicture(network ? network : threadNetworkManager(),
                         serverPictureUrl(*options.image, domain.isEmpty() ? APIConfig::domain() : domain),
                         picture, [target](const QImage& image) {
                             if (target)
                                 target->setImage(image);
                         });
        }
    }

    for (qsizetype i = 0; i < details.size(); ++i) {
        auto* row = ui::row(nullptr, {24, 10, 24, 10}, 0);
        auto* label = new QLabel(details.at(i).first, body);
        label->setObjectName(QStringLiteral("viewSheetLabel"));
        // The same width in each row lines up the colons and values; a longer label wraps.
        label->setFixedWidth(130);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(wc::font(14, 500));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kSlate.name()));
        auto* colon = new QLabel(QStringLiteral(":"), body);
        colon->setAlignment(Qt::AlignTop);
        colon->setFont(wc::font(14, 500));
        colon->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kSlate.name()));
        auto* value = new QLabel(details.at(i).second, body);
        value->setObjectName(QStringLiteral("viewSheetValue"));
        value->setWordWrap(true);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Lets the user select a value with the mouse and copy it.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setFont(wc::font(14, 600));
        value->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kInk.name()));
        row->addWidget(label, 0, Qt::AlignTop);
        row->addWidget(colon, 0, Qt::AlignTop);
        row->addSpacing(12);
        row->addWidget(value, 1, Qt::AlignTop);
        column->addLayout(row);
        // Rules go between rows and not after the last one, so three details get two rules.
        if (i + 1 < details.size()) {
            auto* rule = ui::row(nullptr, {24, 0, 24, 0});
            // 0.8 comes out as a full pixel, the same height as the rule under the header.
            rule->addWidget(divider(body, 0.8));
            column->addLayout(rule);
        }
    }

    // Tests whether a description was given, not whether it has text, so an empty one still gets
    // its box.
    if (options.description) {
        column->addSpacing(16);
        auto* boxRow = ui::row(nullptr, {24, 0, 24, 0});
        auto* box = new RoundedCard(body);
        box->setObjectName(QStringLiteral("viewSheetDescription"));
        box->setRadius(16);
        // An alpha of 26 out of 255 is about 10 percent, a pale tint over the white sheet; the
        // border has the same green at about 25 percent.
        box->setFill(QColor(76, 175, 80, 26));
        box->setBorder(QColor(76, 175, 80, 64), 1);
        auto* inner = ui::row(box, {20, 14, 20, 14});
        auto* wallet = new QLabel(box);
        wallet->setPixmap(line_icons::wallet(22, QColor(0xFF2E7D32)));
        auto* texts = new QVBoxLayout;
        // descriptionText stands in only when no title was set; a title set to an empty string
        // stays empty.
        auto* caption = new QLabel(options.descriptionTitle.value_or(options.descriptionText), box);
        caption->setObjectName(QStringLiteral("viewSheetDescriptionTitle"));
        caption->setFont(wc::font(12, 500));
        caption->setStyleSheet(QStringLiteral("color: #4CAF50;"));
        auto* text = new QLabel(*options.description, box);
        text->setObjectName(QStringLiteral("viewSheetDescriptionText"));
        text->setWordWrap(true);
        text->setFont(wc::font(16, 700));
        text->setStyleSheet(QStringLiteral("color: #2E7D32;"));
        texts->addWidget(caption);
        texts->addWidget(text);
        inner->addWidget(wallet, 0, Qt::AlignTop);
        inner->addSpacing(10);
        inner->addLayout(texts, 1);
        boxRow->addWidget(box);
        column->addLayout(boxRow);
    }
    // Takes up the height left over when the sheet is taller than its content, so the rows stay
    // together at the top.
    column->addStretch(1);
}

QSize ViewDetailsSheet::sizeHint() const
{
    // As tall as its content; the dialog keeps it inside the window and the rest scrolls.
    const QSize body = _body ? _body->sizeHint() : QSize(400, 200);
    // The 12 is the margin that the outer column puts above the scroll area; the two have to
    // change together, or the content no longer fits exactly.
    return QSize(body.width(), body.height() + 12);
}

// Fills a white shape with round upper corners and square lower ones. The area outside the two
// arcs is left unpainted, so what lies behind the sheet shows there.
void ViewDetailsSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    const QRectF r(rect());
    // The path ends 1 below the widget, so antialiasing leaves no faint line along the lower edge.
    surface.moveTo(0, r.bottom() + 1);
    surface.lineTo(0, 28);
    // Angles count anticlockwise from three o'clock: the arc starts at 180, the left side, and its
    // sweep of -90 runs clockwise to the top at (28, 0). The box of 56 is twice the radius of 28.
    surface.arcTo(QRectF(0, 0, 56, 56), 180, -90);
    surface.lineTo(r.width() - 28, 0);
    // Starts at the top, 90, and runs clockwise to the right side, ending 28 below the upper edge.
    surface.arcTo(QRectF(r.width() - 56, 0, 56, 56), 90, -90);
    surface.lineTo(r.width(), r.bottom() + 1);
    surface.closeSubpath();
    painter.fillPath(surface, Qt::white);
}

// Returns without waiting for the user; the dialog is already open, and the caller can use the
// pointer to follow or close it.
OverlayDialog* viewModalSheet(QWidget* context, const QList<QPair<QString, QString>>& details,
                              const ViewModalSheetOptions& options, QNetworkAccessManager* network,
                              QString domain)
{
    auto* dialog = new OverlayDialog(context, true, OverlayDialog::Placement::Bottom);
    auto* sheet = new ViewDetailsSheet(details, options, network, domain);
    // The dialog is also the context of the connection, so the lambda is disconnected when the
    // dialog is destroyed and cannot run with a dead pointer.
    QObject::connect(sheet, &ViewDetailsSheet::closeRequested, dialog, [dialog] { dialog->done(); });
    dialog->setContent(sheet);
    dialog->open();
    return dialog;
}

} // namespace orvella
