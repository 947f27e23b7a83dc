// One external engine program (UCI, USI or UCCI) and the list of them.
#pragma once

#include <string>

class ExternalEngine {
public:
    // Folder of the engine programs; empty stands for the default, see homeFolder().
    static std::string home_folder;
    // home_folder, or the application folder's "engines" subfolder while it is empty.
    static std::string homeFolder();
};
