/*
 * Passes the core's requests for the promotion chooser, the help page and the weights view on to
 * the main window, and does nothing when there is no window.
 */
#include "window/myQZU.h"

#include "engine/xbase.h"
#include "window/mainWindow.h"
#include "window/promotionDialogs.h"
#include "window/qtxEnv.h"

MyQZU::MyQZU() = default;

MyQZU::~MyQZU() { uninstall(); }

void MyQZU::install()
{
    if (XBase* core = XBase::me()) {
        core->setWindowAgent(this);
        m_installed = true;
    }
}

void MyQZU::uninstall()
{
    if (!m_installed)
        return;
    // Clears the core's agent only if it is still this one, so another agent installed since then
    // stays in place.
    if (XBase* core = XBase::me())
        if (core->windowAgent() == this)
            core->setWindowAgent(nullptr);
    m_installed = false;
}

MainWindow* MyQZU::window()
{
    if (!m_pMainWindow)
        m_pMainWindow = g_pWindow;
    return m_pMainWindow;
}

void MyQZU::runSelectStoneDialog()
{
    if (MainWindow* w = window())
        zu::runChessPromotion(m_pPromotionForm, w);
}

void MyQZU::help()
{
    if (MainWindow* w = window())
        w->help();
}

void MyQZU::showEV()
{
    if (MainWindow* w = window())
        w->showEV();
}
