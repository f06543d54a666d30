/*
 * Shows a modal list of Bluetooth printers and reports whether one was connected.
 * showDeviceChooser() takes a picture of the window, puts it blurred behind an OverlayDialog,
 * places a DeviceChooserDialog in it and waits for the answer. The dialog keeps no state of its
 * own about the scan: clicks and taps go to the DeviceChooserModel, its changed signal makes
 * rebuild() replace the whole body, and its finished signal closes the overlay with the result.
 */
#include "printing/ui/device_chooser_dialog.h"

#include "core/ui/layout_kit.h"
#include "core/ui/message_label.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/rounded_card.h"
#include "core/widgets/widget_colors.h"
#include "printing/logic/bluetooth/device_chooser_model.h"
#include "printing/logic/bluetooth/thermal_printer.h"
#include "printing/ui/activity_indicator.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella::printing {

namespace wc = widget_colors;

namespace {

const QColor kDestructive(0xFFFF3B30);
const QColor kSecondaryText(0xFF8E8E93);

// One device of the list: its name, what tapping does, and a spinner while it connects.
class DeviceEntry final : public QWidget {
public:
    DeviceEntry(const BleDevice& device, bool connecting, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("chooserDevice"));
        setProperty("remoteId", device.remoteId);
        setCursor(Qt::PointingHandCursor);
        // A plain QWidget subclass does not paint a style sheet background without this, and the
        // hover colour set by the dialog would not show.
        setAttribute(Qt::WA_StyledBackground);
        auto* row = ui::row(this, {12, 8, 12, 8});
        auto* texts = ui::column(nullptr, 2);
        auto* title = new QLabel(device.displayName(), this);
        title->setObjectName(QStringLiteral("chooserDeviceName"));
        title->setFont(wc::font(15, 500));
        title->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kInk.name()));
        auto* subtitle = new QLabel(
            connecting ? QStringLiteral("Connecting...") : QStringLiteral("Click to connect"), this);
        subtitle->setObjectName(QStringLiteral("chooserDeviceStatus"));
        subtitle->setFont(wc::font(12));
        subtitle->setStyleSheet(
            QStringLiteral("color: %1;").arg(connecting ? wc::kPrimary.name() : kSecondaryText.name()));
        texts->addWidget(title);
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        if (connecting) {
            auto* spinner = new ActivityIndicator(8, kSecondaryText, this);
            spinner->setObjectName(QStringLiteral("chooserDeviceSpinner"));
            row->addWidget(spinner);
        }
    }

protected:
    // A tap counts on release, and only inside the entry, so dragging away before letting go
    // cancels it. The tap can lead to a rebuild that discards this very entry; the base call
    // afterwards still works because rebuild() uses deleteLater().
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled())
            m_onTap();
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

// The page behind the dialog, blurred: a snapshot of the window taken when the dialog opens.
class BlurredBackdrop final : public QWidget {
public:
    BlurredBackdrop(const QPixmap& page, QWidget* parent)
        : QWidget(parent)
    {
        // The picture is only decoration: mouse events pass through it to the dialog below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        if (page.isNull())
            return;
        // Down and up again, smoothly: about the softness of a 5 x 5 blur.
        const QImage small = page.toImage().scaled(std::max(1, page.width() / 5),
            std::max(1, page.height() / 5), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // A page of 1200 x 800 goes down to 240 x 160 and back up to 1200 x 800. The lower bound
        // of 1 above matters for a side under 5 pixels, where the division gives 0 and the image
        // would be null.
        m_image = small.scaled(page.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (!m_image.isNull())
            painter.drawImage(rect(), m_image);
        // Black at 60 of 255, about 24 percent, dims the page. It is painted even without a
        // picture, and it is the only dimming, as the overlay's own barrier is set to transparent.
        painter.fillRect(rect(), QColor(0, 0, 0, 60));
    }

private:
    QImage m_image;
};

// Keeps the backdrop as large as the dialog.
class FollowSize final : public QObject {
public:
    // A child of the follower, so it goes away with it and Qt then drops the event filter. The
    // geometry is set once here because the filter only hears of later resizes.
    FollowSize(QWidget* follower, QWidget* target)
        : QObject(follower)
        , m_follower(follower)
    {
        target->installEventFilter(this);
        follower->setGeometry(target->rect());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_follower->setGeometry(static_cast<QWidget*>(watched)->rect());
        // The event is only observed; returning true would keep the target from handling its own
        // resize.
        return false;
    }

private:
    QWidget* m_follower;
};

QPushButton* actionButton(const QString& text, const QString& name, QColor colour, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    button->setFont(wc::font(16, 500));
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: %1; }"
                                         "QPushButton:pressed { background: #14000000; }")
                              .arg(colour.name()));
    return button;
}

} // namespace

DeviceChooserDialog::DeviceChooserDialog(ThermalPrinter& printer, QWidget* parent)
    : QWidget(parent)
    , m_model(new DeviceChooserModel(printer, this))
{
    setObjectName(QStringLiteral("deviceChooserDialog"));
    // The card draws its own fill; nothing inside it takes a page's background.
    setStyleSheet(
        QStringLiteral("QLabel, QScrollArea, QWidget#chooserBody, QWidget#chooserLoading,"
                       " QWidget#chooserRows, QWidget#chooserDevice { background: transparent; }"
                       " QWidget#chooserDevice:hover { background: #0F000000; border-radius: 8px; }"));
    auto* outer = ui::column(this, {16, 16, 16, 16});
    auto* card = new RoundedCard(this);
    card->setFill(QColor(0xF2F2F7));
    card->setRadius(14);
    // The fixed width is what makes long messages wrap; fitToContent() then works out the height
    // for it.
    card->setFixedWidth(300);
    outer->addWidget(card);

    auto* column = ui::column(card, {0, 18, 0, 0}, 10);
    auto* title = new QLabel(QStringLiteral("Connect Your Device"), card);
    title->setObjectName(QStringLiteral("chooserTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(wc::font(17, 600));
    title->setStyleSheet(QStringLiteral("color: black;"));
    column->addWidget(title);

    // The body stays for the life of the dialog; rebuild() only empties and refills its layout.
    m_body = new QWidget(card);
    m_body->setObjectName(QStringLiteral("chooserBody"));
    m_bodyLayout = ui::column(m_body, {8, 0, 8, 8});
    column->addWidget(m_body);

    auto* rule = new QWidget(card);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: #3C3C4349;"));
    column->addWidget(rule);
    auto* actions = ui::row(nullptr, 0);
    auto* scanAgain
        = actionButton(QStringLiteral("Scan Again"), QStringLiteral("chooserScanAgain"), wc::kPrimary, card);
    auto* cancel
        = actionButton(QStringLiteral("Cancel"), QStringLiteral("chooserCancel"), kDestructive, card);
    actions->addWidget(scanAgain, 1);
    actions->addWidget(cancel, 1);
    column->addLayout(actions);

    connect(scanAgain, &QPushButton::clicked, m_model, &DeviceChooserModel::scanAgain);
    // Cancel does not close anything here: closing goes through the model's finished signal, which
    // showDeviceChooser() listens to.
    connect(cancel, &QPushButton::clicked, m_model, &DeviceChooserModel::cancel);
    connect(m_model, &DeviceChooserModel::changed, this, &DeviceChooserDialog::rebuild);
    // Fills the body for the model's present state; the connection above only covers later
    // changes.
    rebuild();
}

DeviceChooserDialog::~DeviceChooserDialog() = default;

// Shows one of three bodies: a spinner while the model loads, a single message when there are no
// devices, or the list. Loading is tested first, so devices already known are not listed during
// it. Each path ends in fitToContent(), because the height differs between them.
void DeviceChooserDialog::rebuild()
{
    while (QLayoutItem* item = m_bodyLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden at once, since deleteLater() leaves the widget in place until the event loop
            // runs and it would overlap the new content. Deleting directly is not an option: the
            // call may come from a mouse event of an entry inside it.
            w->hide();
            w->deleteLater();
        }
        // takeAt() passes the layout item to the caller, and deleting it does not delete its
        // widget.
        delete item;
    }
    if (m_model->isLoading()) {
        auto* box = new QWidget(m_body);
        box->setObjectName(QStringLiteral("chooserLoading"));
        box->setFixedHeight(100);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(new ActivityIndicator(10, kSecondaryText, box), 0, Qt::AlignCenter);
        m_bodyLayout->addWidget(box);
        fitToContent();
        return;
    }
    const QList<BleDevice> devices = m_model->devices();
    if (devices.isEmpty()) {
        // Why there is nothing to list when the scan could not run; else the search goes on.
        const std::optional<QString>& problem = m_model->problem();
        auto* searching = ui::messageLabel(problem ? QStringLiteral("chooserProblem") : QStringLiteral("chooserSearching"),
                                           m_body, problem ? *problem : QStringLiteral("Searching for printers..."));
        searching->setFont(wc::font(13));
        searching->setStyleSheet(QStringLiteral("color: %1;").arg(problem ? kDestructive.name() : kSecondaryText.name()));
        m_bodyLayout->addWidget(searching);
        fitToContent();
        return;
    }
    auto* scroll = ui::scrollArea(m_body, QStringLiteral("chooserList"));
    // The height is the same for one device or twenty, so the dialog does not jump as the scan
    // finds more; longer lists scroll.
    scroll->setFixedHeight(200);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("chooserRows"));
    auto* rows = ui::column(list, {0, 0, 0, 0}, 0);
    // Empty while nothing connects. An empty optional is unequal to every id, so the comparison
    // below then marks no entry as connecting.
    const std::optional<QString>& connecting = m_model->connectingDeviceId();
    for (const BleDevice& device : devices) {
        // The handler holds its own copy of the device, as the list is local to this call, and a
        // guarded pointer to the model, so that a late tap does nothing.
        QPointer<DeviceChooserModel> model(m_model);
        auto* entry = new DeviceEntry(
            device, connecting == device.remoteId,
            [model, device] {
                if (model)
                    model->tap(device);
            },
            list);
        // Only one attempt at a time: the entries take no taps while one connects.
        entry->setEnabled(!connecting.has_value());
        rows->addWidget(entry);
    }
    // Takes the spare height, so that a few entries stay together at the top.
    rows->addStretch(1);
    scroll->setWidget(list);
    m_bodyLayout->addWidget(scroll);
    fitToContent();
}

void DeviceChooserDialog::fitToContent()
{
    // The dialog grows or shrinks with its content and stays centred over the page. New content
    // would show only once the event loop comes round, and layouts skip what is hidden: it is
    // shown now, so that the size is that of what the dialog holds.
    for (int i = 0; i < m_bodyLayout->count(); ++i)
        if (QWidget* w = m_bodyLayout->itemAt(i)->widget())
            w->show();
    // Recomputes the layout immediately; otherwise the size hint read below could still be that of
    // the previous content.
    layout()->activate();
    // The rebuild in the constructor ends here when the dialog is made without a parent, as
    // showDeviceChooser() does: there is nothing to centre over yet.
    QWidget* over = parentWidget();
    if (!over)
        return;
    QSize size = sizeHint();
    // A wrapped text (a scan's reason) is as tall as the card's fixed width makes it.
    if (layout()->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout()->totalHeightForWidth(size.width())));
    // Capped at the page, so the offsets below cannot be negative. A dialog of 332 x 300 over a
    // page of 1000 x 700 lands at (334, 200).
    size = size.boundedTo(over->size());
    setGeometry((over->width() - size.width()) / 2, (over->height() - size.height()) / 2, size.width(),
        size.height());
}

// Looks for a window to open over: the context if it is a widget, else the active window, else the
// first visible top-level one. Without any, the answer is false, the same as for a dialog closed
// without a connection.
QCoro::Task<bool> showDeviceChooser(ThermalPrinter& printer, QObject* context)
{
    QWidget* anchor = qobject_cast<QWidget*>(context);
    if (!anchor)
        anchor = QApplication::activeWindow();
    if (!anchor) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) {
                anchor = top;
                break;
            }
    }
    if (!anchor)
        co_return false;
    QWidget* window = anchor->window();
    // Taken before the overlay exists, or the dialog would appear in its own backdrop.
    const QPixmap page = window->grab();
    QPointer<OverlayDialog> dialog = new OverlayDialog(anchor, false);
    dialog->setBarrierColor(Qt::transparent);
    auto* backdrop = new BlurredBackdrop(page, dialog);
    new FollowSize(backdrop, dialog);
    auto* content = new DeviceChooserDialog(printer);
    QObject::connect(
        &content->model(), &DeviceChooserModel::finished, dialog.data(), [d = dialog](bool connected) {
            if (d)
                d->done(connected);
        });
    dialog->setContent(content);
    // Puts the picture beneath the content, which shares the overlay with it.
    backdrop->lower();
    dialog->open();
    // Started only now, with finished connected and the overlay open, so that even an outcome
    // reported straight away closes the dialog.
    content->model().start();
    const QVariant answer = co_await OverlayDialog::result(dialog);
    // The type is checked too: a dialog that closes with no answer, or with one that is not a
    // bool, counts as not connected.
    co_return answer.typeId() == QMetaType::Bool&& answer.toBool();
}

} // namespace orvella::printing
