#pragma once

#include "editor/window/Feature.h"

#include <vector>

namespace tarvelin::editor
{
// The page tabs along the top edge and the page switch: which of the window's controls each page
// shows. Features whose controls depend on more than the page follow it after every switch.
class PageSwitch : public Feature
{
public:
    explicit PageSwitch (WindowParts&);

    // The features told after every switch, in this order.
    void setFollowers (std::vector<Feature*> features) { followers = std::move (features); }

    void setUp() override;
    void layOut() override;
    // The tabs are not bound, so a new window starts with every tab off: lights the one of the
    // page this instance is on.
    void show() override;

    // Applies the page flags to every control: shows the current page's controls and hides the
    // rest. Called on a page switch and wherever a page's make-up changes.
    void page_Visibility();
    // A click only marks a tab; the paint pass switches to the page of a marked tab.
    void switchPagesFromTabs();
    void showPage (int page);

private:
    std::vector<Feature*> followers;
};
} // namespace tarvelin::editor
