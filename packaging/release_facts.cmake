# The facts a release writes down, each from its one source: the release's
# date from its entry in CHANGELOG.md (not the build's time, so that a
# rebuild makes the same files), the window's title from
# demo/window_title.txt. Sets RELEASE_DATE (YYYY-MM-DD), MAN_WINDOW_TITLE
# (the title as troff text) and writes Debian's changelog, whose one entry
# is CHANGELOG.md's for this version, into ${CMAKE_CURRENT_BINARY_DIR}/changelog.
set(changelog_source ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog_source}
    ${PROJECT_SOURCE_DIR}/demo/window_title.txt)
file(STRINGS ${changelog_source} changelog_lines ENCODING UTF-8)
set(in_entry FALSE)
set(RELEASE_DATE "")
set(entry_items "")
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^## ")
        if(in_entry)
            break()
        endif()
        if(line MATCHES "^## \\[${version_pattern}\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
            set(RELEASE_DATE ${CMAKE_MATCH_1})
            set(in_entry TRUE)
        endif()
    elseif(in_entry)
        # "- item" becomes "  * item", its further lines indented to match;
        # the headings (### Added) and blank lines go.
        if(line MATCHES "^- (.*)")
            string(APPEND entry_items "  * ${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^  +(.*)")
            string(APPEND entry_items "    ${CMAKE_MATCH_1}\n")
        endif()
    endif()
endforeach()
if(NOT RELEASE_DATE OR NOT entry_items)
    message(FATAL_ERROR "CHANGELOG.md has no entry \"## [${PROJECT_VERSION}] - YYYY-MM-DD\" with items")
endif()

# The date as Debian's changelog writes it ("Sat, 12 Dec 2026 12:00:00 +0000"):
# string(TIMESTAMP) writes SOURCE_DATE_EPOCH's time when that is set, so the
# day's number since 1970 (Howard Hinnant's days_from_civil) goes there.
string(REGEX MATCHALL "[0-9]+" date_parts ${RELEASE_DATE})
list(GET date_parts 0 year)
list(GET date_parts 1 month)
list(GET date_parts 2 day)
math(EXPR month "${month}")
math(EXPR day "${day}")
if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
endif()
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
if(month GREATER 2)
    math(EXPR shifted_month "${month} - 3")
else()
    math(EXPR shifted_month "${month} + 9")
endif()
math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
math(EXPR noon "${days} * 86400 + 43200")
set(ENV{SOURCE_DATE_EPOCH} ${noon})
string(TIMESTAMP debian_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/changelog
    "${package} (${PROJECT_VERSION}) unstable; urgency=medium\n\n${entry_items}\n -- ${CPACK_PACKAGE_CONTACT}  ${debian_date}\n")

# The title in troff: backslashes and hyphens as themselves, no word broken.
string(REPLACE "\\" "\\e" MAN_WINDOW_TITLE "${ALPHA_DEMO_WINDOW_TITLE}")
string(REPLACE "-" "\\-" MAN_WINDOW_TITLE "${MAN_WINDOW_TITLE}")
string(REGEX REPLACE "([^ ]+)" "\\\\%\\1" MAN_WINDOW_TITLE "${MAN_WINDOW_TITLE}")
