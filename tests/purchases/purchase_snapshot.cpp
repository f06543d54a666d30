// Draws the purchase pages of the whole program into PNG files, to look at: the program is
// started against a fake server that answers from the development fixture, with a stored
// session, at 1440 x 900.
//   purchase_snapshot <output folder> [fixture.json]
#include "app/varnoset_app.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/net/api_config.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/platform/fakes/fake_services.h"
#include "core/shell/pos_main_shell.h"
#include "core/widgets/overlay_dialog.h"
#include "purchases/ui/add_and_update_purchase_screen.h"
#include "purchases/ui/purchase_card.h"
#include "purchases/ui/purchase_contacts.h"
#include "purchases/ui/purchase_line_sheet.h"
#include "purchases/ui/purchase_list_screen.h"
#include "purchases/ui/purchase_products.h"
#include "support/dev_fixture.h"
#include "support/fake_server.h"
#include "support/wait.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QToolButton>

using namespace orvella;

// The pages are reached in one pass, and a page depends on the one before it: suppliers, purchase
// form, product picker, line sheet, saved purchase, list, edit. A widget that isn't found leaves
// out its own steps and pictures, and the exit code is still 0.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    const QString fixture = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                     : QStringLiteral(ORVELLA_TEST_DATA_DIR "/dev_server.json");
    test::FakeServer server;
    test::serveDevFixture(server, fixture);
    // Must come before root is built, so that the program's first requests already go to the fake
    // server.
    APIConfig::overrideDomain(server.baseUrl().toString());

    // Locals are destroyed in reverse order, so root goes first, while the fakes, the channel
    // registry, this scope and the server still exist.
    navigation::InstanceRegistry::Scope registryScope;
    navigation::InstanceRegistry::global().put(
        std::make_unique<navigation::MainHomeController>(), navigation::Registration::Permanent);
    ChannelRegistry registry;
    fakes::FakeServices fakes(registry);
    // The session has to be in the store when root starts, or the shell that is waited for below
    // may not appear.
    fakes.credentialStore->entries.insert(QStringLiteral("pos_token"), QStringLiteral("dev-token-123"));
    app::VarnosetApp root(registry);

    auto settle = [&](int ms = 700) {
        test::pump(ms);
        // Objects given to deleteLater are not removed by plain event processing outside an event
        // loop. Without this line findChild could still return a page that was already closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Gives the page time to finish drawing before the grab. The output folder must exist already,
    // since nothing here creates it.
    auto save = [&](const QString& name) {
        settle();
        const QString file = out.filePath(name);
        root.grab().save(file);
        QTextStream(stdout) << file << '\n';
    };
    auto click = [&](QWidget* widget) {
        // A findChild that found nothing may be passed in; the click is then left out and just the
        // wait remains.
        if (widget)
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle(400);
    };

    root.resize(1440, 900);
    root.show();
    test::waitUntil([&] { return root.findChild<PosMainShell*>() != nullptr; }, 10000);
    settle(1200);
    auto* shell = root.findChild<PosMainShell*>();

    shell->onSelectItem(5, QStringLiteral("Suppliers"));
    test::waitUntil([&] { return root.findChild<purchases::PurchaseContacts*>() != nullptr; });
    settle(1200);
    save(QStringLiteral("shell-suppliers.png"));

    if (auto* contacts = root.findChild<purchases::PurchaseContacts*>();
        contacts && !contacts->cards().isEmpty())
        click(contacts->cards().at(0));
    settle(1200);
    if (auto* screen = root.findChild<purchases::AddAndUpdatePurchaseScreen*>()) {
        click(screen->findChild<QPushButton*>(QStringLiteral("purchaseAddItems")));
        settle(1200);
        save(QStringLiteral("shell-product-picker.png"));
        if (auto* picker = root.findChild<purchases::PurchaseProducts*>()) {
            QListView* list = picker->list();
            // An item view takes its mouse events on the viewport, and visualRect is in viewport
            // coordinates, so the click hits the first row.
            QTest::mouseClick(
                list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
            settle(1200);
            if (auto* sheet = root.findChild<purchases::PurchaseLineSheet*>()) {
                if (auto* warehouse = sheet->findChild<QComboBox*>(QStringLiteral("lineWarehouse"))) {
                    warehouse->setCurrentIndex(0);
                    // setCurrentIndex doesn't send activated, which Qt reserves for a choice made
                    // by the user, so it is sent by hand to imitate one.
                    emit warehouse->activated(0);
                }
                save(QStringLiteral("shell-line-sheet.png"));
                click(sheet->findChild<QPushButton*>(QStringLiteral("lineSave")));
                settle(1000);
            }
        }
        save(QStringLiteral("shell-purchase.png"));
        click(screen->findChild<QPushButton*>(QStringLiteral("purchaseSave")));
        settle(2000);
        save(QStringLiteral("shell-after-save.png"));
    }

    shell->onSelectItem(6, QStringLiteral("Purchase Orders"));
    settle(1500);
    save(QStringLiteral("shell-purchase-list.png"));
    if (auto* list = root.findChild<purchases::PurchaseListScreen*>(); list && !list->cards().isEmpty()) {
        click(list->cards().at(0)->findChild<QToolButton*>(QStringLiteral("purchaseCardEdit")));
        settle(1500);
        save(QStringLiteral("shell-purchase-edit.png"));
    }
    return 0;
}
