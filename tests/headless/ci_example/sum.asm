; The worked example of a test run in CI: adds the bytes of a table, keeps the sum at
; result and says so on the screen through the monitor's character output.
PUTCH   EQU     $F800
        ORG     $1000
start   LDX     #table
        LDD     #0
sum     ADDB    ,X+
        ADCA    #0
        CMPX    #tabend
        BNE     sum
        STD     result
        LDX     #message
print   LDA     ,X+
        BEQ     done
        JSR     PUTCH
        BRA     print
done    RTS
table   FCB     10,20,30,40,250
tabend
message FCC     "SUM DONE"
        FCB     0
result  RMB     2
        END     start
