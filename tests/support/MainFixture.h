#pragma once

// The main window over a temporary program folder, as the program has it once started.

#include "main/FrmMain.h"
#include "TestSupport.h"

#include <memory>

class TMainFixture {
public:
    TMainFixture() = default;
    ~TMainFixture() { Main.reset(); }
    TMainFixture(const TMainFixture &) = delete;
    TMainFixture &operator=(const TMainFixture &) = delete;

    // The main window over the folder as it is now: files written later are listed only
    // once the list is refreshed.
    TFrmMain &Open()
    {
        Main = std::make_unique<TFrmMain>();
        return *Main;
    }
    // Selects a file as the list does, also one the list does not show.
    void Select(const QString &path) { Main->SetFileName(path); }

    TTempProgramFolder Folder;
    std::unique_ptr<TFrmMain> Main;
};
