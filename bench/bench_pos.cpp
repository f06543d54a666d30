// The point of sale over a catalogue of 20,000 products: the screen's first paint with the list
// already decoded, one keystroke of the search (filter and grid model), adding a line to a cart
// of 200 lines with its recomputation, and painting the grid (only the visible cards).

#include <benchmark/benchmark.h>

#include "core/json/json.h"
#include "core/l10n/s.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "catalogue/logic/catalogue_providers.h"
#include "parties/logic/party_providers.h"
#include "pos/logic/catalogue_filter.h"
#include "pos/logic/pos_cart_lines.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/catalogue_panel.h"
#include "pos/ui/pos_sale_screen.h"
#include "pos/ui/product_grid.h"
#include "products/logic/product_providers.h"
#include "sales/logic/cart_notifier.h"
#include "sales/logic/cart_provider.h"
#include "tax/logic/tax_providers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <chrono>
#include <memory>
#include <string>

using namespace orvella;

namespace {

constexpr int kProducts = 20000;

// A product of the catalogue: a name of three words, a code, a manufacturer text, one of 12
// categories, prices and one or two batches.
products::Product makeProduct(int i)
{
    // The first word changes with every product and the second after every 16, so a pair returns
    // after 256 products. Product 118 has 118 % 16 = 6 and 118 / 16 = 7, which gives "Olive Oil
    // 118"; 78 of the 20,000 names start with that pair, which is what the longest search of
    // BM_SearchKeystroke types.
    static const char* words[] = {"Basmati", "Rice", "Green", "Tea", "Cotton", "Shirt", "Olive", "Oil", "Milk",
                                  "Powder", "Soap", "Bar", "Lentil", "Flour", "Sugar", "Salt"};
    const std::string name = std::string(words[i % 16]) + ' ' + words[(i / 16) % 16] + ' ' + std::to_string(i);
    // Even products get one batch and odd ones two. As b stays below 10, i * 10 + b is unique:
    // product 3 has batches 30 and 31.
    Json stocks = Json::array();
    for (int b = 0; b < 1 + i % 2; ++b)
        stocks.push_back(Json{{"id", i * 10 + b}, {"batch_no", "B" + std::to_string(i) + "-" + std::to_string(b)},
                              {"productStock", 5 + i % 40}, {"productSalePrice", 10 + i % 90},
                              {"productDealerPrice", 9 + i % 80}});
    const Json json{{"id", i + 1},
                    {"productName", name},
                    {"productCode", "P" + std::to_string(100000 + i)},
                    {"productManufacturer", "HSN" + std::to_string(1000 + i % 500)},
                    {"product_type", i % 50 == 0 ? "variant" : "single"},
                    {"category_id", 1 + i % 12},
                    {"category", Json{{"id", 1 + i % 12}, {"categoryName", "Category " + std::to_string(i % 12)}}},
                    {"productSalePrice", 10 + i % 90},
                    {"productDealerPrice", 9 + i % 80},
                    {"vat_id", 1 + i % 3},
                    {"vat_type", i % 3 ? "exclusive" : "inclusive"},
                    {"stocks_sum_product_stock", 5 + i % 40},
                    {"stocks", stocks}};
    return products::Product::fromJson(JsonView(json));
}

// Built once, on the first call, and then shared by all benchmarks here. That first call is
// expensive, so it must not fall inside a timed part.
const QList<products::Product>& catalogue()
{
    static const QList<products::Product> list = [] {
        QList<products::Product> out;
        out.reserve(kProducts);
        for (int i = 0; i < kProducts; ++i)
            out.append(makeProduct(i));
        return out;
    }();
    return list;
}

// A container whose providers hold their values at once: the catalogue, an owner's business
// record, categories, taxes and an empty party list.
std::unique_ptr<state::ProviderContainer> filledContainer()
{
    // The overrides have to be in place before the first read, which would otherwise run a
    // provider's own body. None of these coroutines suspends, so no server is needed.
    auto container = std::make_unique<state::ProviderContainer>();
    container->overrideWith(products::productProvider,
                            [](state::Ref&) -> QCoro::Task<QList<products::Product>> { co_return catalogue(); });
    container->overrideWith(businessInfoProvider, [](state::Ref&) -> QCoro::Task<BusinessInformationModel> {
        const Json record{{"message", "ok"}, {"data", Json{{"companyName", "Corner Shop"}, {"user", Json{{"id", 1}}}}}};
        BusinessInformationModel model = BusinessInformationModel::fromJson(record);
        co_return model;
    });
    // Ids 1 to 12 cover the category_id values that makeProduct gives (1 + i % 12).
    container->overrideWith(catalogue::categoryProvider, [](state::Ref&) -> QCoro::Task<QList<catalogue::CategoryModel>> {
        QList<catalogue::CategoryModel> list;
        for (int i = 1; i <= 12; ++i)
            list.append(catalogue::CategoryModel::fromJson(Json{{"id", i}, {"categoryName", "Category " + std::to_string(i)}}));
        co_return list;
    });
    // Ids 1 to 3 match the products' vat_id, with rates of 5, 10 and 15. Product 4 has vat_id 1 +
    // 4 % 3 = 2 and so the rate of 10.
    container->overrideWith(tax::taxProvider, [](state::Ref&) -> QCoro::Task<QList<tax::VatModel>> {
        QList<tax::VatModel> list;
        for (int i = 1; i <= 3; ++i)
            list.append(tax::VatModel::fromJson(Json{{"id", i}, {"name", "Tax " + std::to_string(i)}, {"rate", 5 * i}}));
        co_return list;
    });
    container->overrideWith(parties::partiesProvider,
                            [](state::Ref&) -> QCoro::Task<QList<parties::Party>> { co_return QList<parties::Party>(); });
    // Every provider settles before the screen opens.
    container->read(products::productProvider);
    container->read(businessInfoProvider);
    container->read(catalogue::categoryProvider);
    container->read(tax::taxProvider);
    container->read(parties::partiesProvider);
    // Handles whatever the reads have queued, so that this work does not land in the first timed
    // paint.
    QCoreApplication::processEvents();
    return container;
}

// A window of 1440 x 900 with the screen in it.
struct Window
{
    // Members are destroyed in reverse order: the window goes first, then the context, and last
    // the container that the context points to. Keep this order when adding members.
    std::unique_ptr<state::ProviderContainer> container = filledContainer();
    AppContext context;
    QWidget window;
    // Null until open() is called. The pointer does not own the screen, which is given the window
    // as its parent.
    pos::PosSaleScreen* screen = nullptr;

    Window()
    {
        context.container = container.get();
        context.attach(&window);
        window.resize(1440, 900);
    }

    // Kept apart from the constructor so that BM_OpenScreenFirstPaint can time the screen alone,
    // without filling the container. Call it once per Window.
    void open()
    {
        screen = new pos::PosSaleScreen(context, std::nullopt, {}, &window);
        screen->resize(window.size());
        window.show();
        // grab() renders the window and its children synchronously, so the paint is finished on
        // return without running the event loop.
        [[maybe_unused]] const QPixmap frame = window.grab(); // the first paint
    }
};

void BM_OpenScreenFirstPaint(benchmark::State& state)
{
    // Builds the shared list before the loop, so that no iteration pays for it.
    catalogue();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Window>();
        state.ResumeTiming();
        w->open();
        benchmark::DoNotOptimize(w->screen->state().filteredCount());
        state.PauseTiming();
        w.reset();
        // Events queued by the teardown are handled while the clock is stopped and do not slip
        // into the next iteration.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_SearchKeystroke(benchmark::State& state)
{
    Window w;
    w.open();
    QLineEdit* search = w.screen->catalogue()->searchField();
    // Neighbouring entries differ, also where the last one wraps round to the first. That matters
    // because setText with an unchanged text emits no textChanged. The empty entry brings a return
    // to the unfiltered list into each round, so the reported time is a mean over short, long and
    // cleared searches.
    const QStringList typed{QStringLiteral("o"), QStringLiteral("ol"), QStringLiteral("oli"), QStringLiteral("oliv"),
                            QStringLiteral("olive"), QStringLiteral("olive "), QStringLiteral("olive o"),
                            QStringLiteral("olive oi"), QStringLiteral("olive oil"), QStringLiteral("")};
    qsizetype next = 0;
    for (auto _ : state) {
        search->setText(typed.at(next));
        next = (next + 1) % typed.size();
        benchmark::DoNotOptimize(w.screen->state().filteredCount());
    }
}

void BM_FilterOnly(benchmark::State& state)
{
    // Built outside the loop: this times the filter without the index, and without the widgets
    // that BM_SearchKeystroke includes.
    const pos::CatalogueIndex index(catalogue());
    pos::CatalogueQuery query;
    query.search = QStringLiteral("olive");
    for (auto _ : state)
        benchmark::DoNotOptimize(index.filter(query).size());
}

void BM_IndexCatalogue(benchmark::State& state)
{
    for (auto _ : state) {
        // The index is also destroyed inside the loop body, so its release counts in the time.
        pos::CatalogueIndex index(catalogue());
        benchmark::DoNotOptimize(index.size());
    }
}

void BM_AddLineTo200(benchmark::State& state)
{
    const QList<tax::VatModel> taxes{tax::VatModel::fromJson(Json{{"id", 1}, {"name", "Tax"}, {"rate", 5}})};
    sales::CartNotifier cart;
    for (int i = 0; i < 200; ++i)
        cart.addToCart(pos::directAddLine(catalogue().at(i), taxes, std::nullopt));
    int next = 200;
    for (auto _ : state) {
        // Building the line with directAddLine is timed together with adding it.
        cart.addToCart(pos::directAddLine(catalogue().at(next), taxes, std::nullopt));
        state.PauseTiming();
        // Takes the new line off again untimed, so each iteration adds to 200 lines and the cart
        // does not grow with the iteration count.
        cart.cartItemList.removeLast();
        // Runs from 200 to 19999 and then back to 200. Products 0 to 199 are left out because they
        // are already in the cart.
        next = next < kProducts - 1 ? next + 1 : 200;
        state.ResumeTiming();
    }
}

// Counts the cards painted per frame of the grid.
class CountingDelegate final : public QStyledItemDelegate
{
public:
    // The wrapped delegate is not owned and must outlive this object.
    explicit CountingDelegate(QAbstractItemDelegate* inner)
        : m_inner(inner)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++painted;
        m_inner->paint(painter, option, index);
    }
    // Forwarded so that the cards keep their size; another size would change how many are visible
    // and thus the count.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return m_inner->sizeHint(option, index);
    }
    // Mutable because paint() is const in the base class. The benchmark resets it before each
    // frame.
    mutable int painted = 0;

private:
    QAbstractItemDelegate* m_inner;
};

void BM_PaintGrid(benchmark::State& state)
{
    Window w;
    w.open();
    pos::ProductGridView* grid = w.screen->catalogue()->grid();
    // The present delegate is taken before the replacement is installed. A view does not own its
    // delegates, so setItemDelegate leaves the wrapped one alive.
    CountingDelegate counting(grid->itemDelegate());
    grid->setItemDelegate(&counting);
    for (auto _ : state) {
        // Without the reset the counter would add up over all iterations; with it, cards_painted
        // is the count of the last frame.
        counting.painted = 0;
        [[maybe_unused]] const QPixmap frame = grid->viewport()->grab();
    }
    state.counters["cards_painted"] = counting.painted;
    state.counters["products"] = double(w.screen->state().filteredCount());
}

} // namespace

// A fixed count, because the untimed filling of a new container in each iteration would make an
// automatically chosen number of rounds slow.
BENCHMARK(BM_OpenScreenFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddLineTo200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Has to be set before QApplication is built, which picks the platform then. A value from the
    // caller is kept, so the benchmarks can also run on a real display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The texts are loaded before any benchmark builds a screen.
    S::load(QStringLiteral("en"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
