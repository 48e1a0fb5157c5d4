# The installation tree that the Windows builds lay out, for the stand-in lobby, scripts/play
# and the asset tests to run from:
#
#   build/<preset>/install/
#     vomb/                  program folder of the six-seat edition
#       vomb.exe             the program (once it is built)
#       Pelskin.dll          the skin library, beside the program that links it
#       skins/skin1/         the default skin: skin.ini, its bitmaps and icons, px.zip
#       skins/skin2/         a second skin, so that switching skins can be seen
#     Tazu/                  program folder of the four-seat edition, laid out the same
#     lobby/                 the lobby's folder
#       <lobby program>      the stand-in lobby (once it is built)
#       qocardres.dll        the card-resource library
#       Share/Image/face/    face pictures 1.bmp ... 30.bmp and face.ini
#       Share/Image/portrait/ portraits 0_0.bmp ... 15_0.bmp (the portrait id, then "_0")
#       temp/                where the lobby keeps the per-user files
#     wemt.ini               the values the machine-wide file in the system folder must hold:
#                            section SYSTEM, ExePath = the lobby program in lobby/ (a Wine
#                            path; lobby.exe until an executable is installed into lobby/);
#                            the lobby adds UniqueID and the SECURITY keys when it writes the
#                            file into the system folder
#
# The targets vomb and tazu (the programs), pelskin and lobby are installed where they exist;
# project_install(TARGET FOLDER) copies a target's file into FOLDER of the tree after it is
# built; project_install_step(TARGET) makes the tree wait for a target that writes into it.

set(PROJECT_INSTALL_DIR ${CMAKE_BINARY_DIR}/install)
set(PROJECT_PROGRAM_FOLDERS vomb:vomb tazu:Tazu)

function(project_install target folder)
    set_property(GLOBAL APPEND PROPERTY PROJECT_INSTALL_ITEMS "${target}|${folder}")
endfunction()

function(project_install_step target)
    set_property(GLOBAL APPEND PROPERTY PROJECT_INSTALL_STEPS ${target})
endfunction()

# A path of this machine as Windows programs under Wine see it.
function(project_wine_path path out)
    string(REPLACE "/" "\\" windows "Z:${path}")
    set(${out} ${windows} PARENT_SCOPE)
endfunction()

function(_project_lay_out_installation)
    get_property(items GLOBAL PROPERTY PROJECT_INSTALL_ITEMS)
    get_property(steps GLOBAL PROPERTY PROJECT_INSTALL_STEPS)
    # The programs, the skin library beside each and the lobby, where they exist.
    foreach(pair IN LISTS PROJECT_PROGRAM_FOLDERS)
        string(REPLACE ":" ";" parts ${pair})
        list(GET parts 0 edition)
        list(GET parts 1 folder)
        list(APPEND items "${edition}|${folder}" "pelskin|${folder}")
    endforeach()
    list(APPEND items "lobby|lobby")
    list(REMOVE_DUPLICATES items)
    set(commands)
    set(lobby_file lobby.exe)
    foreach(item IN LISTS items)
        string(REPLACE "|" ";" parts ${item})
        list(GET parts 0 target)
        list(GET parts 1 folder)
        if(TARGET ${target} AND folder STREQUAL "lobby")
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "EXECUTABLE")
                set(lobby_file $<TARGET_FILE_NAME:${target}>)
            endif()
        endif()
        if(TARGET ${target})
            list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory
                 ${PROJECT_INSTALL_DIR}/${folder}
                 COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}>
                 ${PROJECT_INSTALL_DIR}/${folder}/)
            add_dependencies(installation ${target})
        endif()
    endforeach()
    foreach(step IN LISTS steps)
        add_dependencies(installation ${step})
    endforeach()
    if(commands)
        add_custom_command(TARGET installation POST_BUILD ${commands}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_INSTALL_DIR}/lobby/temp
                           VERBATIM)
    endif()
    project_wine_path(${PROJECT_INSTALL_DIR}/lobby lobby_dir)
    file(GENERATE OUTPUT ${PROJECT_INSTALL_DIR}/wemt.ini
         CONTENT "[SYSTEM]\r\nExePath=${lobby_dir}\\${lobby_file}\r\n")
endfunction()

if(WIN32)
    add_custom_target(installation ALL)
    cmake_language(DEFER CALL _project_lay_out_installation)
endif()
