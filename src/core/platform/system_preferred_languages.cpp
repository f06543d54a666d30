/*
 * Keeps a copy of the system's interface languages and refreshes it when a locale change passes
 * the application's event filter.
 */
#include "core/platform/system_preferred_languages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace orvella {

SystemPreferredLanguages::SystemPreferredLanguages(QObject* parent)
    : PreferredLanguages(parent)
    , m_languages(QLocale::system().uiLanguages())
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

void SystemPreferredLanguages::reload()
{
    QStringList next = QLocale::system().uiLanguages();
    if (next == m_languages)
        return;
    // Stored before the signal, so that slots calling languages() get the new list.
    m_languages = std::move(next);
    Q_EMIT changed();
}

bool SystemPreferredLanguages::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        reload();
    // The event is passed on, so the rest of the application still receives the locale change.
    return PreferredLanguages::eventFilter(watched, event);
}

} // namespace orvella
