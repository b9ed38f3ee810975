# Eurocircuits: Eagle's classic names (.cmp, .sol, .ly2 ...), the outline as .dim, the
# drill file as .drd; one archive with one design version and no folders.
maker = Eurocircuits
title = Eurocircuits
archive = {board}-{maker}-{yyyy-mm-dd}.zip
contact-sheet = no

[require]
outline = yes
drill = yes
drills = any
tool-table = no
inner-layers = 14

[names]
top-copper = {board}.cmp
bottom-copper = {board}.sol
inner-copper = {board}.ly{layer}
top-mask = {board}.stc
bottom-mask = {board}.sts
top-silk = {board}.plc
bottom-silk = {board}.pls
top-paste = {board}.crc
bottom-paste = {board}.crs
outline = {board}.dim
mechanical = omit
drill = {board}.drd
drill-plated = {board}.drd
drill-non-plated = {board}-npth.drd
top-pad-master = omit
bottom-pad-master = omit
