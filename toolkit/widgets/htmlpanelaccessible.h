// What screen readers see of an HtmlPanel: a read-only document named as the panel is named, with
// its text, each picture's alternative text in the picture's place, its cursor and selection.
#pragma once

namespace varnholt::toolkit {

// Installed once, by the first panel made. Qt would show a read-only text browser as a label,
// which Orca reads out whole in place of its name.
void InstallHtmlPanelAccessibility();

} // namespace varnholt::toolkit
