#pragma once
// The two wizard windows as data: every control with its place and size in twips, its
// text and its look, and the painted parts of each panel. One routine builds a window
// from its table (form_build.cpp).
#include <span>

namespace tw::wizards::win {

enum class ControlKind { Label, Edit, Button, Option, List };
enum class TextFace { System, Heading, Welcome };  // Heading: Verdana 8.25 pt bold; Welcome: 11.25 pt
enum class Backdrop { Panel, White, ButtonFace };

struct ControlSpec {
  int panel;  // 1-based; 0: on the window itself
  int id;
  ControlKind kind;
  long left, top, width, height;  // twips, relative to the panel
  int textId;                     // string table entry, or 0 for `text`
  const char* text;
  TextFace face;
  Backdrop backdrop;
  const char* toolTip;
};

enum class ArtKind {
  Box,      // a borderless box in the button-face colour
  Header,   // a white strip with the small image at its right
  Picture,  // white down to the panel's bottom, with the banner image on its left
};

struct ArtSpec {
  int panel;
  ArtKind kind;
  long left, top, width, height;  // twips; a width or height of 0 reaches the panel's edge
};

enum class Emblem { Diacritics, Plugin };

struct FormLayout {
  const char* caption;
  long clientWidth, clientHeight;  // twips
  int panelCount;
  long panelLeft, panelTop, panelWidth, panelHeight;
  std::span<const ControlSpec> controls;  // in tab order
  std::span<const ArtSpec> art;           // in painting order
  Emblem emblem;
};

const FormLayout& DiacriticsLayout();
const FormLayout& PluginLayout();

}  // namespace tw::wizards::win
