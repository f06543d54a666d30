/*
 * Lets the user pick the business currency from tiles and saves the pick. The currency provider
 * drives the display: the constructor watches it, and showList() rebuilds the tiles from its
 * value. A click on a tile replaces m_selected and calls mark(), while eventFilter() moves the
 * focus between tiles without selecting. save() sends the selected id to the server first and
 * writes the name and symbol locally after the server has accepted it. It is a coroutine, so the
 * screen may be gone when it resumes.
 */
#include "settings/ui/currency_screen.h"

#include "core/crud/error_text.h"
#include "core/crud/request_body.h"
#include "core/crud/write_feedback.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/net/client_session.h"
#include "core/runtime/app_context.h"
#include "core/session/currency_methods.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/saving_mark.h"
#include "settings/logic/business_update_repository.h"
#include "settings/logic/currency_repo.h"
#include "settings/ui/currency_tile.h"
#include "settings/ui/screen_support.h"
#include "settings/ui/settings_icons.h"
#include "settings/ui/settings_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::settings {

namespace {

// Used for both the grid layout and the Up and Down keys, so the two stay in step.
constexpr int kColumns = 2;

} // namespace

CurrencyScreen::CurrencyScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("currencyScreen"));
    // Just the name and symbol are set here, enough for mark() to find the tile. The id that
    // save() needs comes with the model of a clicked tile.
    m_selected.name = context.session ? context.session->currencyName() : QStringLiteral("US Dollar");
    m_selected.symbol = context.session ? context.session->currency() : QStringLiteral("$");

    const S& s = S::of(this);
    const auto [body, column] = style::titledBody(&S::currency);

    // The order of adding fixes the page numbers: 0 loading, 1 failure, 2 the list. showList()
    // relies on the 2.
    m_pages = new QStackedWidget(body);
    m_pages->addWidget(style::loadingPage("currencyLoading"));
    // A list that cannot be read says why and offers another try.
    auto* failed = new QWidget;
    failed->setObjectName(QStringLiteral("currencyFailed"));
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->addStretch(1);
    m_error = style::label(QString(), 14, 500, ui::role::kDanger, failed);
    m_error->setObjectName(QStringLiteral("currencyError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    failedColumn->addWidget(m_error);
    auto* retry = style::primaryButton(s.retry(), failed);
    retry->setObjectName(QStringLiteral("currencyRetry"));
    l10n::bindText(retry, &S::retry);
    // The click just asks for a refresh; the new value reaches the screen through the watch set up
    // below.
    connect(retry, &QPushButton::clicked, this, [this] {
        if (m_context.container)
            m_context.container->refresh(currencyProvider);
    });
    failedColumn->addSpacing(12);
    failedColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failedColumn->addStretch(1);
    m_pages->addWidget(failed);

    QScrollArea* scroll = pageScroll(QStringLiteral("currencyScroll"));
    auto* content = new QWidget;
    auto* contentColumn = ui::column(content, {24, 8, 24, 16});
    QWidget* card = style::panel(content);
    auto* cardColumn = ui::column(card, {16, 16, 16, 16});
    m_grid = new QWidget(card);
    m_grid->setObjectName(QStringLiteral("currencyGrid"));
    auto* grid = ui::grid(m_grid, {0, 0, 0, 0});
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    cardColumn->addWidget(m_grid);
    contentColumn->addWidget(card);
    contentColumn->addStretch(1);
    setPageContent(scroll, content);
    m_pages->addWidget(scroll);
    column->addWidget(m_pages, 1);

    auto* bottom = new QWidget(body);
    auto* bottomRow = ui::row(bottom, {24, 10, 24, 16});
    bottomRow->addStretch(1);
    m_save = style::saveButton("currencySave", bottom, this, [this] { save(); });
    m_save->setIcon(settingsIcon(QStringLiteral("save"), Qt::white, 18));
    bottomRow->addWidget(m_save);
    column->addWidget(bottom);

    style::installBody(this, body, context.container);
    style::closeOnEscape(this);
    style::submitOnCtrlReturn(this, this, [this] { save(); });

    // showList() dereferences the container, so both its calls stay inside this test. The direct
    // call shows the value held now, and the watch covers later changes.
    if (context.container) {
        m_watch = context.container->watch(currencyProvider, this, [this] { showList(); });
        showList();
    }
}

CurrencyScreen::~CurrencyScreen() = default;

void CurrencyScreen::showList()
{
    const auto value = m_context.container->read(currencyProvider);
    if (!showsData(value, m_pages, m_error))
        return;
    // Deleting a tile also removes it from the grid, so the new tiles start from an empty layout.
    // The list must be cleared at once, as mark() and eventFilter() go through its pointers.
    auto* grid = static_cast<QGridLayout*>(m_grid->layout());
    qDeleteAll(m_tiles);
    m_tiles.clear();
    const CurrencyList& list = value.requireValue();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const CurrencyModel currency = list.at(i);
        auto* tile = new CurrencyTile(currency.name.value_or(QString()), currency.label(), m_grid);
        tile->installEventFilter(this);
        // The model is captured by value, because the list it came from ends with this call.
        connect(tile, &CurrencyTile::clicked, this, [this, currency] {
            m_selected = currency;
            mark();
        });
        // Tiles fill row by row: index 5 goes to row 2, column 1.
        grid->addWidget(tile, int(i / kColumns), int(i % kColumns));
        m_tiles.append(tile);
    }
    for (int c = 0; c < kColumns; ++c)
        grid->setColumnStretch(c, 1);
    mark();
    m_pages->setCurrentIndex(2);
}

// The match is by name, so tiles that share the selected name are all marked, and none is when the
// selection has no name.
void CurrencyScreen::mark()
{
    for (CurrencyTile* tile : m_tiles)
        tile->setMarked(m_selected.name && tile->name() == *m_selected.name);
}

// Returning true keeps the key from the tile; false lets the tile handle it, as with Return or
// Space.
bool CurrencyScreen::eventFilter(QObject* watched, QEvent* event)
{
    auto* tile = qobject_cast<CurrencyTile*>(watched);
    if (!tile || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const qsizetype at = m_tiles.indexOf(tile);
    if (at < 0)
        return false;
    qsizetype next = -1;
    switch (key->key()) {
    case Qt::Key_Left:
        // Left and Right follow the list order across rows: Left from index 2 goes to 1, the end
        // of the row above.
        next = at - 1;
        break;
    case Qt::Key_Right:
        next = at + 1;
        break;
    case Qt::Key_Up:
        next = at - kColumns;
        break;
    case Qt::Key_Down:
        next = at + kColumns;
        break;
    default: {
        // A letter: the next name after this tile that starts with it, round the end.
        const QString typed = key->text();
        // Keys with a modifier other than Shift are passed on, so that shortcuts do not start a
        // name search.
        if (typed.size() != 1 || !typed.at(0).isLetterOrNumber() || (key->modifiers() & ~Qt::ShiftModifier))
            return false;
        // The search ends on the current tile. With 5 tiles and the focus on 3 it tries 4, 0, 1,
        // 2, 3.
        for (qsizetype step = 1; step <= m_tiles.size(); ++step) {
            const qsizetype candidate = (at + step) % m_tiles.size();
            if (m_tiles.at(candidate)->name().startsWith(typed, Qt::CaseInsensitive)) {
                next = candidate;
                break;
            }
        }
        if (next < 0)
            return true;
        break;
    }
    }
    // A move past either end leaves the focus where it is: with 5 tiles, Down from 3 gives 5. The
    // key still counts as handled.
    if (next >= 0 && next < m_tiles.size())
        m_tiles.at(next)->setFocus(Qt::OtherFocusReason);
    return true;
}

QCoro::Task<void> CurrencyScreen::save()
{
    if (m_saving)
        co_return;
    ClientSession* session = clientSession(m_context);
    std::shared_ptr<crud::WriteFeedback> feedback = writeFeedback(this, m_context);
    if (!session || !session->hasPermission(QString::fromLatin1(kManageSettingsPermission))) {
        feedback->showSnackBar(
            QString::fromUtf8(kSettingsPermissionDenied), crud::WriteFeedback::Tone::Error);
        co_return;
    }
    // After a co_await the screen or the overlay may have been destroyed. The guarded pointers
    // show that, and the plain context pointer avoids reading m_context through a dead screen.
    QPointer<CurrencyScreen> self(this);
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    AppContext* context = &m_context;
    if (overlay)
        overlay->show();
    // A copy, so that a tile clicked while the request runs cannot change what is stored locally.
    const CurrencyModel chosen = m_selected;
    if (!chosen.id) {
        if (overlay)
            overlay->showError(
                QStringLiteral("An error occurred: ") + QStringLiteral("no currency has been chosen"));
        co_return;
    }
    // Nothing between the m_saving test and this line suspends, so a second save() cannot start in
    // between.
    const SavingMark mark(this, m_saving, m_save);
    bool saved = false;
    try {
        const CurrencyRepo repo;
        saved = co_await repo.setDefaultCurrency(*session, crud::pathId(chosen.id));
        if (saved) {
            if (context->session)
                co_await CurrencyMethods(*context->session)
                    .saveCurrencyDataInLocalDatabase(chosen.name, chosen.symbol);
        } else if (overlay) {
            overlay->showError(QStringLiteral("Something went wrong"));
        }
    } catch (const std::exception& error) {
        // The local write can throw after the server has accepted the change; resetting the flag
        // keeps the screen open with the error.
        saved = false;
        if (overlay)
            overlay->showError(
                QStringLiteral("An error occurred: ") + crud::withoutExceptionPrefix(crud::errorText(error)));
    }
    endBusy(overlay);
    if (self && saved)
        navigation::popIfOnTop(self);
}

} // namespace orvella::settings
