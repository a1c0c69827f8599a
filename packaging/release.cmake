# SPDX-License-Identifier: GPL-3.0-or-later
# The release as one source states it: the version is the project's, and the
# Debian changelog's newest entry must be that version's first package; its
# date is the release date that the manual page and the metainfo show.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_lines ENCODING UTF-8)
list(GET changelog_lines 0 changelog_first)
if(NOT changelog_first MATCHES "^logic-trainer \\(([^)-]+)-[0-9]+\\) ")
    message(FATAL_ERROR "packaging/changelog does not begin with an entry of logic-trainer: "
                        "'${changelog_first}'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog's newest entry is version ${CMAKE_MATCH_1}, the "
                        "project is ${PROJECT_VERSION}: add the entry or change the version")
endif()

# The first trailer line: " -- Name <address>  Thu, 17 Dec 2026 09:00:00 +0000".
set(release_date_found OFF)
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        set(release_date_found ON)
        break()
    endif()
endforeach()
if(NOT release_date_found)
    message(FATAL_ERROR "packaging/changelog's newest entry has no trailer line with a date")
endif()
set(release_day ${CMAKE_MATCH_1})
set(release_year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
# The month in the genitive, as a Russian date names it.
set(months_ru января февраля марта апреля мая июня июля августа сентября октября ноября декабря)
list(FIND months ${CMAKE_MATCH_2} release_month)
if(release_month LESS 0)
    message(FATAL_ERROR "packaging/changelog: no month '${CMAKE_MATCH_2}'")
endif()
list(GET months_ru ${release_month} release_month_ru)
math(EXPR release_month "${release_month} + 1")
string(LENGTH "${release_day}" day_digits)
set(release_day2 ${release_day})
if(day_digits EQUAL 1)
    set(release_day2 0${release_day})
endif()
set(release_month2 ${release_month})
if(release_month LESS 10)
    set(release_month2 0${release_month})
endif()

set(TRAINER_RELEASE_DATE "${release_year}-${release_month2}-${release_day2}")
set(TRAINER_RELEASE_DATE_RU "${release_day} ${release_month_ru} ${release_year}")
