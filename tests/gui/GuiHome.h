#pragma once

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>

// A fresh home and key folder for one GUI test program.
class GuiHome
{
public:
    GuiHome()
    {
        ::setenv("GW_HOME", (std::filesystem::path(m_dir.path().toStdString()) / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (std::filesystem::path(m_dir.path().toStdString()) / "config").c_str(), 1);
    }
    std::filesystem::path root() const { return m_dir.path().toStdString(); }

private:
    QTemporaryDir m_dir;
};
