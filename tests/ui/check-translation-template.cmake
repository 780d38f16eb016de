# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the translation template the build made: the window's texts by
# context (the core's messages in their own), in English, none translated, the marks of the source kept.
#   cmake -DTEMPLATE=karvel16.ts -P check-translation-template.cmake
file(READ ${TEMPLATE} ts)
foreach(expected
    "<name>Sheet</name>"
    "<source>&amp;Open</source>"
    "<source>Times it can be read:</source>"
    "<source>&amp;Attributes &amp;&amp; Stats</source>"
    "<source>There is no backup %1 that I could load.</source>"
    "<source>Your parents were poor people. Hunger and cold"
    "<source>  %1: %2 -&gt; %3</source>"
    "<source>Item %1: %2</source>"
    "<source>%1 was not written: %2.</source>"
    "<source>the non-intrinsics block</source>"
    "<source>Stage of the history</source>"
    "<source>Fate smiles upon you</source>"
    "<name>Messages</name>"
    "<source>I couldn&apos;t open the file %1</source>")
  string(FIND "${ts}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} lacks ${expected}")
  endif()
endforeach()
string(REGEX MATCHALL "<message>" messages "${ts}")
list(LENGTH messages count)
if(count LESS 250)
  message(FATAL_ERROR "${TEMPLATE} holds only ${count} texts")
endif()
string(REGEX MATCHALL "<name>[^<]*</name>" contexts "${ts}")
list(SORT contexts)
if(NOT contexts STREQUAL "<name>Messages</name>;<name>Sheet</name>")
  message(FATAL_ERROR "${TEMPLATE} has other contexts than Messages and Sheet: ${contexts}")
endif()
string(REGEX MATCHALL "<translation>[^<]" translated "${ts}")
if(translated)
  message(FATAL_ERROR "${TEMPLATE} holds translations; a template holds none")
endif()
message(STATUS "${TEMPLATE}: ${count} texts")
