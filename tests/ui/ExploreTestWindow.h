// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ExploreDrawing.h"
#include "ExploreWindow.h"

namespace vortane::test {

// An explorer window of its own settings file in a folder of its own, as the window tests open
// it: shown at a size, its first picture drawn. A new Open replaces the window, keeping the
// folder, so that a second window reads what the first kept.
class ExploreTestWindow {
public:
    static constexpr int kSettleMs = 60000;

    bool Valid() const { return folder_.isValid(); }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }
    ExploreWindow& Window() { return *window_; }
    // Writes a file of the folder; its path.
    QString Write(const QString& name, const QByteArray& text) const
    {
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            qWarning("cannot write %s", qPrintable(path));
        }
        return path;
    }

    // `size` invalid: the window's own default size.
    ExploreWindow& Open(QSize size = QSize(900, 700))
    {
        window_.reset();
        settings_ = std::make_unique<QSettings>(folder_.filePath(QStringLiteral("explore.ini")), QSettings::IniFormat);
        window_ = std::make_unique<ExploreWindow>(*settings_);
        if (size.isValid()) {
            window_->resize(size);
        }
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get())) {
            qWarning("window not exposed");
        }
        if (!Settle()) {
            qWarning("the first view is not drawn");
        }
        return *window_;
    }

    // Waits until the view and the Julia pane have no draw running.
    bool Settle()
    {
        QApplication::processEvents();
        return QTest::qWaitFor([this] { return !window_->Drawing()->Busy() && !window_->JuliaDrawing()->Busy(); },
                               kSettleMs);
    }

private:
    QTemporaryDir folder_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<ExploreWindow> window_;
};

}  // namespace vortane::test
