/*
 * Turns one CatalogueListState at a time into widgets. A new source, a changed search text, a
 * language change and outside calls of rebuild all take the same path: rebuild asks the source
 * with m_query, and show applies the answer to the tool row and picks one page of the stacked
 * content. The answer stays in m_state for the retry button, and the cards are built anew whenever
 * it holds data. Taps, edits and deletions travel back from the cards to the page's callbacks
 * together with the record they belong to.
 */
#include "catalogue/ui/widgets/catalogue_list_page.h"

#include "catalogue/ui/widgets/catalogue_grid.h"
#include "catalogue/ui/widgets/catalogue_page_face.h"
#include "core/l10n/locale_change_notifier.h"
#include "core/l10n/s.h"
#include "core/ui/endless_bar.h"
#include "core/ui/layout_kit.h"
#include "core/ui/line_icon_painter.h"
#include "core/ui/message_label.h"
#include "core/widgets/permit_deny_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::catalogue {

namespace {
// A small magnifier in the hint colour.
QIcon searchIcon()
{
    const QPen pen = ui::lineIconPen(QColor(0x82, 0x82, 0x82), 3.0, Qt::BevelJoin);
    return QIcon(ui::paintLineIcon(32, 1, 32, pen, ui::GridFit::PlacePoints, [](ui::LineIconPainter& icon) {
        icon.ellipse(6, 6, 15, 15);
        icon.line({19, 19}, {26, 26});
    }));
}

// The stretches above and below share the spare height equally, and the alignment leaves the child
// at its own width. Adding the child to the layout also makes the new page its parent.
QWidget* centred(QWidget* child, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(child, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}
} // namespace

CatalogueListPage::CatalogueListPage(CatalogueListOptions options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    styleCataloguePage(this, QStringLiteral("catalogueListPage"));
    auto* layout = ui::column(this, {0, 0, 0, 0}, 0);

    // Must run before the widgets are made, as the title, the search hint and the Add text are
    // read from m_options right below.
    if (m_options.texts)
        m_options.texts(m_options);
    m_title = catalogueTitleBar(m_options.title, QStringLiteral("catalogueTitle"), this);
    layout->addWidget(m_title);

    auto* body = ui::column(nullptr, {20, 16, 20, 16}, 16);
    layout->addLayout(body, 1);

    m_toolRow = new QWidget(this);
    auto* tools = ui::row(m_toolRow, {0, 0, 0, 0}, 12);
    m_search = new QLineEdit(m_toolRow);
    m_search->setObjectName(QStringLiteral("catalogueSearchField"));
    m_search->setPlaceholderText(m_options.searchHint);
    m_search->setClearButtonEnabled(true);
    m_search->addAction(searchIcon(), QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(40);
    m_search->setStyleSheet(
        QStringLiteral("QLineEdit { background:white; border:1px solid #D8D8D8; border-radius:8px;"
                       " padding:0 10px; }"));
    tools->addWidget(m_search, 1);
    m_add = new QPushButton(QStringLiteral("+  ") + m_options.addText, m_toolRow);
    m_add->setObjectName(QStringLiteral("catalogueAddButton"));
    m_add->setMinimumHeight(40);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(
        QStringLiteral("QPushButton { background:#0077A3; color:white; border:none; border-radius:8px;"
                       " padding:0 18px; font-weight:600; }"));
    tools->addWidget(m_add);
    body->addWidget(m_toolRow);

    // The first page added becomes the current one, so the loading page shows until a source has
    // answered. The error page must stay the second one added: show selects it by index 1, the
    // others by pointer.
    m_content = new QStackedWidget(this);
    body->addWidget(m_content, 1);

    auto* spinner = ui::endlessBar(nullptr, QStringLiteral("catalogueLoading"));
    spinner->setFixedSize(36, 36);
    m_loading = centred(spinner, m_content);
    m_content->addWidget(m_loading);

    auto* errorPage = new QWidget(m_content);
    auto* errorLayout = new QVBoxLayout(errorPage);
    errorLayout->addStretch();
    m_error = ui::messageLabel(QStringLiteral("catalogueErrorText"), errorPage);
    errorLayout->addWidget(m_error);
    m_retry = new QPushButton(S::of(this).retry(), errorPage);
    m_retry->setObjectName(QStringLiteral("catalogueRetryButton"));
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setMinimumHeight(36);
    m_retry->setStyleSheet(
        QStringLiteral("QPushButton { background:#0077A3; color:white; border:none; border-radius:8px;"
                       " padding:0 18px; font-weight:600; }"));
    errorLayout->addWidget(m_retry, 0, Qt::AlignHCenter);
    errorLayout->addStretch();
    m_content->addWidget(errorPage);
    connect(m_retry, &QPushButton::clicked, this, [this] {
        // The state may be replaced while it runs: run a copy.
        if (const auto retry = m_state.retry)
            retry();
    });

    // Serves both faces of the Denied state: this text, and the PermitDenyWidget that show adds to
    // the same layout when it is first needed. Only one of the two is visible at a time.
    m_deniedPage = new QWidget(m_content);
    auto* deniedLayout = new QVBoxLayout(m_deniedPage);
    m_deniedText = new QLabel(m_deniedPage);
    m_deniedText->setObjectName(QStringLiteral("permissionDeniedText"));
    m_deniedText->setAlignment(Qt::AlignCenter);
    deniedLayout->addWidget(m_deniedText);
    m_content->addWidget(m_deniedPage);

    m_scroll = ui::scrollArea(m_content);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area, its viewport and the holder all leave their background unpainted so that
    // the page's own colour shows between the cards.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background:transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent, as setWidget below hands it to the scroll area. Its style rule is
    // tied to the object name and so does not reach the cards inside.
    auto* gridHolder = new QWidget;
    gridHolder->setObjectName(QStringLiteral("catalogueGridHolder"));
    gridHolder->setAutoFillBackground(false);
    gridHolder->setStyleSheet(QStringLiteral("#catalogueGridHolder { background:transparent; }"));
    auto* gridLayout = ui::column(gridHolder, {0, 0, 0, 0});
    // The card sizes and the gap are read from m_options only here; changing them later does not
    // reach the grid.
    m_grid = new CatalogueGrid(m_options.maxCardWidth, m_options.cardHeight, m_options.gap, gridHolder);
    m_grid->setObjectName(QStringLiteral("catalogueGrid"));
    gridLayout->addWidget(m_grid);
    // Takes the height left over under a few rows, which keeps the grid at the top.
    gridLayout->addStretch();
    m_scroll->setWidget(gridHolder);
    m_content->addWidget(m_scroll);

    m_emptyPage = new QWidget(m_content);
    auto* emptyLayout = new QVBoxLayout(m_emptyPage);
    emptyLayout->addStretch();
    auto* badge = new QLabel(m_options.icon, m_emptyPage);
    badge->setObjectName(QStringLiteral("catalogueEmptyIcon"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(72, 72);
    // The radius is half of the fixed 72 pixel side, which makes the badge a circle.
    badge->setStyleSheet(
        QStringLiteral("background:#E6F1F6; color:#0077A3; border-radius:36px; font-size:30px;"));
    emptyLayout->addWidget(badge, 0, Qt::AlignHCenter);
    m_emptyText = new QLabel(m_emptyPage);
    m_emptyText->setObjectName(QStringLiteral("catalogueEmptyText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setStyleSheet(QStringLiteral("color:#64748B; font-size:14px;"));
    emptyLayout->addWidget(m_emptyText);
    emptyLayout->addStretch();
    m_content->addWidget(m_emptyPage);

    // The field's clear button comes through here too, with an empty text. m_query must be set
    // before rebuild, which passes it to the source.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_query = text;
        rebuild();
    });
    // The callback is looked up at each click, so setOnAdd may be called at any time after the
    // page is made.
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_onAdd)
            m_onAdd();
    });
    // applyTexts calls m_options.texts without a check and is reached only through this
    // connection; calling an empty std::function would throw.
    if (m_options.texts)
        connect(&S::changes(), &LocaleChangeNotifier::changed, this, &CatalogueListPage::applyTexts);
}

// Refills the options first, then copies them to the widgets that outlive an answer. The cards
// take their texts when they are made, so the closing rebuild is what brings the new language to
// them, and it lets the source word its own messages again.
void CatalogueListPage::applyTexts()
{
    m_options.texts(m_options);
    m_title->setText(m_options.title);
    m_search->setPlaceholderText(m_options.searchHint);
    m_add->setText(QStringLiteral("+  ") + m_options.addText);
    m_retry->setText(S().retry());
    rebuild();
}

CatalogueListPage::~CatalogueListPage() = default;

// Shows the first answer at once, for the search text already typed. An empty source leaves the
// page as it is, since rebuild then does nothing.
void CatalogueListPage::setSource(Source source)
{
    m_source = std::move(source);
    rebuild();
}

void CatalogueListPage::keepWatch(state::WatchHandle handle)
{
    m_watches.push_back(std::move(handle));
}

void CatalogueListPage::rebuild()
{
    if (m_source)
        show(m_source(m_query));
}

QList<CatalogueCard*> CatalogueListPage::cards() const
{
    QList<CatalogueCard*> out;
    // The cast needs no check because show is the only place that fills the grid, and it puts in
    // nothing but CatalogueCard objects.
    for (QWidget* card : m_grid->cards())
        out.append(static_cast<CatalogueCard*>(card));
    return out;
}

void CatalogueListPage::show(const CatalogueListState& state)
{
    // A full copy, since the retry button reads it at a later click, when the state passed in may
    // be gone.
    m_state = state;
    m_toolRow->setVisible(state.toolRow);
    m_add->setVisible(state.addVisible);
    // Drops the cards of an earlier answer, so that cards() does not go on listing them while
    // another page is up.
    if (state.kind != CatalogueListState::Kind::Data)
        m_grid->setCards({});
    switch (state.kind) {
    case CatalogueListState::Kind::Loading:
        m_content->setCurrentWidget(m_loading);
        break;
    case CatalogueListState::Kind::Error:
        m_error->setText(state.message);
        m_error->setVisible(!state.message.isEmpty());
        // Without a retry function the button would do nothing when clicked, so it is hidden.
        m_retry->setVisible(bool(state.retry));
        m_content->setCurrentIndex(1);
        break;
    case CatalogueListState::Kind::Denied:
        if (state.message.isEmpty()) {
            m_deniedText->hide();
            // Made on the first denial without a message and then kept; later denials only switch
            // between it and the text.
            if (!m_deniedCard) {
                m_deniedCard = new PermitDenyWidget(m_deniedPage);
                m_deniedPage->layout()->addWidget(m_deniedCard);
            }
            m_deniedCard->show();
        } else {
            if (m_deniedCard)
                m_deniedCard->hide();
            m_deniedText->setText(state.message);
            m_deniedText->show();
        }
        m_content->setCurrentWidget(m_deniedPage);
        break;
    case CatalogueListState::Kind::Data:
        if (state.cards.isEmpty()) {
            // The clearing above the switch skips the Data kind, so an answer without cards has to
            // drop the former ones here.
            m_grid->setCards({});
            m_emptyText->setText(state.emptyText);
            m_content->setCurrentWidget(m_emptyPage);
            break;
        }
        // This declaration needs no braces only because Data is the last case: a label after it
        // would jump past the initialisation, which does not compile.
        QList<QWidget*> widgets;
        for (const CatalogueCardData& data : state.cards) {
            auto* card = new CatalogueCard(data, m_options.icon, m_options.menuStyle, m_options.cardTexts);
            // Copied into each lambda, because data belongs to the state passed in while the
            // connections last as long as the card.
            const std::any record = data.record;
            connect(card, &CatalogueCard::tapped, this, [this, record] {
                if (m_onTap)
                    m_onTap(record);
            });
            connect(card, &CatalogueCard::editRequested, this, [this, record] {
                if (m_onEdit)
                    m_onEdit(record);
            });
            connect(card, &CatalogueCard::deleteRequested, this, [this, record] {
                if (m_onDelete)
                    m_onDelete(record);
            });
            widgets.append(card);
        }
        m_grid->setCards(widgets);
        m_content->setCurrentWidget(m_scroll);
        break;
    }
}

} // namespace orvella::catalogue
