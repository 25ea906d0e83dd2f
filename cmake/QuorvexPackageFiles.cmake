# Run by CPack over the staged files, before it builds the Debian package: what Debian asks of a
# package beyond what `cmake --install` puts in place. Manual pages compressed, and the package's
# changelog in the documentation folder.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.1")
foreach(page IN LISTS pages)
    # -n: no name or time in the file, so the same sources give the same package.
    execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${page}")
    endif()
endforeach()

execute_process(COMMAND date -u -R -d "${CPACK_QUORVEX_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE changelog_date OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "date could not read the release date ${CPACK_QUORVEX_RELEASE_DATE}")
endif()
file(GLOB copyright "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/${CPACK_PACKAGE_NAME}/copyright")
get_filename_component(doc_dir "${copyright}" DIRECTORY)
file(WRITE "${doc_dir}/changelog"
    "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
    "  * Quorvex Setup ${CPACK_PACKAGE_VERSION}.\n\n"
    " -- ${CPACK_PACKAGE_CONTACT}  ${changelog_date}\n")
execute_process(COMMAND gzip -9nf "${doc_dir}/changelog" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "gzip could not compress the changelog")
endif()
