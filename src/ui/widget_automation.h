// Finding, reading and clicking widgets by id across every canvas, for scripts and tests.
#pragma once

#include <string>
#include <string_view>

namespace manifesto {
class Engine;
}

namespace manifesto::ui {

class Widget;

// The widget with the id on any canvas, from the top canvas down; a visible widget is found
// before a hidden one with the same id. Null when there is none.
Widget* FindWidget(Engine& engine, std::string_view id);
// A tap at the widget's centre, through the same routing as the pointer, after scrolling any
// scroll list holding it so that it shows. False (and a logged warning) when there is no such
// widget or the tap would not reach it: hidden, covered, not interactable or not clickable.
bool ClickWidget(Engine& engine, std::string_view id);
// What the widget reads: a text's displayed text, a text field's value, else the displayed
// text of the first text inside it (a button's label); empty when there is none.
std::string WidgetText(const Widget& widget);

}  // namespace manifesto::ui
