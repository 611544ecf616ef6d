// A development run that drives the real windows through named steps and saves pictures of them.
#pragma once

#include "core/Task.h"
#include "preview/Demo.h"

class QWidget;

namespace zelk {

/// Runs the steps that `ZELK_PREVIEW` names, if it names any. The application stays open afterwards.
Task<> preview();

class PreviewRun {
public:
    /// Without a folder the same windows are driven, and nothing is saved.
    PreviewRun(Demo demo, std::optional<QString> folder);

    /// A step that means nothing is skipped.
    Task<> perform(QString step) const;

private:
    /// Puts the main window on the page that a step names. False for a step that names none.
    Task<bool> turnTo(QString step) const;
    Task<> shootMainWindow(QString name) const;
    Task<> tourSettings() const;
    Task<> openPanel() const;
    static Task<> closeAndReopen();
    Task<> withdrawAsks() const;

    /// Saves the window if it is shown, and otherwise says which windows there are.
    void shoot(const QString& name, QWidget* window) const;

    Demo m_demo;
    std::optional<QString> m_folder;
};

}  // namespace zelk
