#pragma once

#include "core/session/session_host.h"

#include <QStringList>

#include <functional>
#include <vector>

// A host that records what the session asked of the application; after-frame tasks wait
// until the test runs the frame.
class RecordingSessionHost final : public orvella::SessionHost
{
public:
    void afterNextFrame(std::function<void()> task) override { pending.push_back(std::move(task)); }
    void replaceStackWithRoute(const QString& route) override
    {
        if (failNavigations > 0) {
            --failNavigations;
            throw std::runtime_error("navigation failed");
        }
        replacements.append(route);
    }
    void resetShellController() override { ++shellResets; }
    void showErrorNotice(const QString& text) override { errors.append(text); }
    void showSuccessNotice(const QString& text) override { successes.append(text); }

    // Runs the tasks queued for the next frame (and only those).
    void runFrame()
    {
        auto tasks = std::move(pending);
        pending.clear();
        for (auto& task : tasks)
            task();
    }

    std::vector<std::function<void()>> pending;
    QStringList replacements;
    QStringList errors;
    QStringList successes;
    int shellResets = 0;
    int failNavigations = 0;
};
