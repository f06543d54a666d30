#pragma once

#include <QString>

#include <functional>

namespace orvella {

// What the end of a session needs of the running application: the after-frame queue, the
// root navigator, the shell's controller and the loading overlay's notices. The composition
// root gives the real one; tests give a recording one.
class SessionHost
{
public:
    virtual ~SessionHost() = default;

    // Runs task once, right after the next frame has been drawn.
    virtual void afterNextFrame(std::function<void()> task) = 0;
    // Removes every page of the root navigator and shows the named route alone. Throws when
    // the navigation cannot be done.
    virtual void replaceStackWithRoute(const QString& route) = 0;
    // Resets the shell controller's selection, title and back flag, when one is registered.
    virtual void resetShellController() = 0;
    // The loading overlay's error and success notices.
    virtual void showErrorNotice(const QString& text) = 0;
    virtual void showSuccessNotice(const QString& text) = 0;
};

} // namespace orvella
