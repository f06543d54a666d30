/*
 * Lets the user pick a stock filter and an expiry window, and hands the pair back through an
 * awaitable dialog. The two combo boxes write into m_pending as the user chooses, and nothing
 * outside the sheet changes until applied carries that copy out. The sheet only emits signals;
 * showStockFilterSheet connects them to the dialog, which does the closing. showRange keeps the
 * expiry controls and the sheet's height in step with the chosen filter.
 */
#include "products/stock/ui/stock_filter_sheet.h"

#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/text_look.h"
#include "core/widgets/overlay_dialog.h"
#include "products/stock/logic/stock_list_view.h"
#include "products/ui/widgets/product_style.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::products {

namespace {

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    ui::setTextLook(label, 13, 600, ui::role::kInk);
    return label;
}

QComboBox* choice(const QString& name, const QString& hint, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setPlaceholderText(hint);
    box->setMinimumHeight(44);
    box->setStyleSheet(
        QStringLiteral("QComboBox { background: white; border: 1px solid %1; border-radius: 10px;"
                       " padding: 0 12px; font-size: 14px; }"
                       "QComboBox::drop-down { border: none; width: 30px; }")
            .arg(ui::role::kBorder.name()));
    return box;
}

} // namespace

StockFilterSheet::StockFilterSheet(const StockFilterChoice& current, QWidget* parent)
    : QWidget(parent)
    , m_pending(current)
{
    setObjectName(QStringLiteral("stockFilterSheet"));
    // A QWidget subclass does not paint its style sheet background without this attribute. The
    // rule below selects by object name, so child widgets do not inherit the white box and its
    // rounded corners.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#stockFilterSheet { background: white; border-top-left-radius: 18px;"
                                 " border-top-right-radius: 18px; }"));
    const S& s = S::of(this);
    auto* column = ui::column(this, {24, 16, 24, 24}, 12);

    auto* close = style::iconButton(style::Icon::Close, ui::role::kMuted, s.clear(), 32, this);
    close->setObjectName(QStringLiteral("stockFilterClose"));
    close->setToolTip(QString());
    connect(close, &QToolButton::clicked, this, &StockFilterSheet::cancelled);
    ui::addSheetHead(column, s.filter(), close, this);

    column->addWidget(fieldLabel(s.category(), this));
    m_category = choice(QStringLiteral("stockFilterCategory"), s.selectCategory(), this);
    // Labels and filters are paired by position, so both lists need the same order, and there must
    // be a label for each filter. The filter value travels as item data, which keeps the stored
    // choice independent of the translated label.
    const QStringList labels { s.all(), s.lowStock(), s.expire() };
    const QStringList filters = stock_choice::filters();
    for (qsizetype i = 0; i < filters.size(); ++i)
        m_category->addItem(labels.at(i), filters.at(i));
    // When the value is not in the list, findData gives -1, which selects nothing and leaves the
    // placeholder showing.
    m_category->setCurrentIndex(m_category->findData(m_pending.filter));
    // activated comes only from the user's choice, so setting the index in code does not run this
    // handler.
    connect(m_category, &QComboBox::activated, this, [this](int index) {
        m_pending.filter = m_category->itemData(index).toString();
        showRange();
    });
    column->addWidget(m_category);

    m_rangeLabel = fieldLabel(QStringLiteral("Expire Range"), this);
    column->addWidget(m_rangeLabel);
    m_range = choice(QStringLiteral("stockFilterRange"), QStringLiteral("Select Days"), this);
    // Paired by position with expiryWindows(), as the category labels are with their filters.
    const QStringList windowLabels { s.sevenDays(), s.fifteenthDays(), s.thirtyDays(), s.sixtyDays(),
        s.expired() };
    const QStringList windows = stock_choice::expiryWindows();
    for (qsizetype i = 0; i < windows.size(); ++i)
        m_range->addItem(windowLabels.at(i), windows.at(i));
    m_range->setCurrentIndex(m_range->findData(m_pending.expiryWindow));
    connect(m_range, &QComboBox::activated, this,
        [this](int index) { m_pending.expiryWindow = m_range->itemData(index).toString(); });
    column->addWidget(m_range);

    auto* buttons = ui::row(nullptr, 12);
    auto* cancel = style::outlinedButton(s.cancel(), this);
    cancel->setObjectName(QStringLiteral("stockFilterCancel"));
    connect(cancel, &QPushButton::clicked, this, &StockFilterSheet::cancelled);
    auto* apply = style::primaryButton(s.apply(), this);
    apply->setObjectName(QStringLiteral("stockFilterApply"));
    connect(apply, &QPushButton::clicked, this, [this] { emit applied(m_pending); });
    buttons->addWidget(cancel, 1);
    buttons->addWidget(apply, 1);
    column->addSpacing(6);
    column->addLayout(buttons);
    // Comes last because it touches m_rangeLabel, m_range and the layout, which must all exist by
    // then.
    showRange();
}

// Shows the range controls only for the expiry filter, then refits the sheet to its parent. The
// window kept in m_pending survives switching to another filter and is still part of what applied
// sends.
void StockFilterSheet::showRange()
{
    const bool expire = m_pending.filter == stock_choice::kExpire;
    m_rangeLabel->setVisible(expire);
    m_range->setVisible(expire);
    // The sheet grows and shrinks from the bottom edge of the page it stands on.
    if (QWidget* page = parentWidget()) {
        // Recomputes the layout after the visibility change, so that sizeHint() below counts the
        // right controls.
        layout()->activate();
        // Leaves at least 40 pixels of the page free above the sheet. With a page 800 high and a
        // hint of 320, the sheet is 320 high and starts at 480; on a page 300 high it is cut to
        // 260 and starts at 40. qMax keeps the height from going negative on a page under 40.
        const int height = qMin(sizeHint().height(), qMax(0, page->height() - 40));
        setGeometry(0, page->height() - height, page->width(), height);
    }
}

QCoro::Task<std::optional<StockFilterChoice>> showStockFilterSheet(
    QWidget* context, StockFilterChoice current)
{
    QPointer<OverlayDialog> dialog = new OverlayDialog(context, false, OverlayDialog::Placement::Bottom);
    auto* sheet = new StockFilterSheet(current);
    std::optional<StockFilterChoice> chosen;
    // chosen lives in the coroutine's frame, which stays alive while it waits below, so the slot
    // can write to it by reference. It is filled before done(), which ends the wait.
    QObject::connect(
        sheet, &StockFilterSheet::applied, dialog, [&chosen, dialog](const StockFilterChoice& choice) {
            chosen = choice;
            dialog->done(true);
        });
    // Leaves chosen empty, and that is how the caller tells a cancel from an applied choice.
    QObject::connect(sheet, &StockFilterSheet::cancelled, dialog, [dialog] { dialog->done(); });
    dialog->setContent(sheet);
    dialog->open();
    auto waiting = OverlayDialog::result(dialog);
    co_await waiting;
    co_return chosen;
}

} // namespace orvella::products
